// White noise from the framework's fixed pseudo-random sequence: the same samples on
// every run, with no seed taken from the clock.
#pragma once

#include "dsp/RandomSource.h"

class Noise {
public:
    // Uniform in [-1, 1].
    float next() { return static_cast<float>(source_.next()) * (2.0f / RandomSource::kMaximum) - 1.0f; }

private:
    RandomSource source_;
};
