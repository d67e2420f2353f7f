// Placing sounds in the clip and setting its level.
#pragma once

#include "StereoClip.h"

#include <cstdint>
#include <vector>

// Adds a mono sound from startFrame on, panned with constant power (pan -1 left, 0
// centre, 1 right). What runs past the clip's end continues at its start, so that the
// clip loops without a cut in any tail.
void addSound(StereoClip& clip, std::int64_t startFrame, const std::vector<float>& sound, float pan);

// Scales the clip so that its largest sample magnitude is peakDb decibels below full
// scale (a silent clip is left alone).
void normalizePeak(StereoClip& clip, float peakDb);
