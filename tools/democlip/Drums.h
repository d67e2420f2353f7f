// The drum sounds, each one hit as a mono sound to place with addSound().
#pragma once

#include "Noise.h"

#include <vector>

// A sine swept down from about 150 Hz to 45 Hz, fading out over 0.4 s and gently
// saturated for punch.
std::vector<float> kick(int sampleRateHz);

// A short 185 Hz tone under a burst of high-passed noise.
std::vector<float> snare(int sampleRateHz, Noise& noise);

// A closed hi-hat: 60 ms of noise above about 7 kHz, peaking near the given level.
std::vector<float> hiHat(int sampleRateHz, Noise& noise, float level);
