// Input samples as the effects scale and interpolate them: held within a quarter of the
// float range, so that a gain a rounding step above 1, and an interpolation that reaches
// half an entry past its pair (1.5 times their difference, whose signs may differ), stay
// finite. Audio lies far inside and passes unchanged, to the bit; NaN passes through, and
// an infinity becomes the limit.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

constexpr float kLargestSample = std::numeric_limits<float>::max() / 4.0f;

inline float limitSampleRange(float sample)
{
    return std::min(std::max(sample, -kLargestSample), kLargestSample);
}

// A sample as a buffer keeps it: NaN and infinities become silence, as they would
// otherwise come back with every pass, and finite samples are held within the limit.
// Audio takes one compare of its magnitude.
inline float storableSample(float sample)
{
    const float magnitude = std::fabs(sample);
    if (magnitude <= kLargestSample)
        return sample;
    return magnitude <= std::numeric_limits<float>::max() ? std::copysign(kLargestSample, sample) : 0.0f;
}
