// Input samples as the effects scale and interpolate them: held within half the float
// range, so that a gain a rounding step above 1, or the difference of two samples, stays
// finite. Audio lies far inside and passes unchanged, to the bit; NaN passes through,
// and an infinity becomes the limit.
#pragma once

#include <algorithm>
#include <limits>

constexpr float kHalfFloatRange = std::numeric_limits<float>::max() / 2.0f;

inline float limitToHalfRange(float sample)
{
    return std::min(std::max(sample, -kHalfFloatRange), kHalfFloatRange);
}
