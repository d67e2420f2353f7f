// A random value from -1 to +1 for the sample-and-hold wave.
#pragma once

#include "dsp/RandomSource.h"

inline float randomBipolar(RandomSource& random)
{
    return static_cast<float>(random.next()) * 3.0518509e-5f * 2.0f - 1.0f;
}
