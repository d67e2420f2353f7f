// The sustained chords: each note two slightly detuned band-limited saws spread across
// the stereo field, through a gentle low-pass, with a slow attack and release so that
// a tremolo or a delay has something smooth to work on.
#pragma once

#include "Noise.h"
#include "StereoClip.h"

#include <cstdint>

struct Chord {
    int bassNote;  // MIDI note numbers
    int notes[4];
};

// Adds the chord from startFrame, held for holdFrames and then released (the release
// runs on past the hold, over whatever follows).
void addChord(StereoClip& clip, const Chord& chord, std::int64_t startFrame, std::int64_t holdFrames, Noise& noise);
