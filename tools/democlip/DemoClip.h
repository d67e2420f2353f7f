// The demo clip: a loop made here from nothing but arithmetic, to hear what the effects
// do. 120 bpm in 4/4: a kick on every beat, a snare on 2 and 4, closed hi-hats on the
// eighths, and four chords of two bars each (Am7, Fmaj7, Cmaj7, G6) held under them.
// Tails past the end continue at the start, so the clip loops cleanly. The same
// settings give the same samples on every run.
#pragma once

#include "StereoClip.h"

struct DemoClipSettings {
    double seconds = 16.0;  // 8 bars
    int sampleRateHz = 48000;
};

constexpr float kDemoClipPeakDb = -3.0f;

StereoClip renderDemoClip(const DemoClipSettings& settings);
