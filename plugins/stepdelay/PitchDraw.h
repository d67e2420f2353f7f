// The note of a sounding step, drawn from the enabled keys. A draw r (0 to 32767) gives
// x = r / 32767 and a threshold t = the integer part of 11 x; the first enabled key above
// t is taken, in the upper register when x is above 0.5. Key C is therefore never drawn,
// and when no enabled key lies above t the previous note rings on.
#pragma once

#include "PitchValue.h"
#include "StepDelayParameters.h"

#include <cstdint>

// The 32-bit float nearest 1/32767, just below it. The product with r is rounded to a
// 32-bit float, so r = 32767 gives exactly 1.0 and t = 11, above every key.
constexpr float kDrawScale = 0.000030518509f;

// Random is anything with next() answering 0 to 32767 (RandomSource in the plug-in).
template <typename Random>
float drawPitch(Random& random, const std::int32_t (&keyFlags)[kKeyCount], float pitchValue)
{
    const float x = static_cast<float>(random.next()) * kDrawScale;
    const std::int32_t t = static_cast<std::int32_t>(11.0f * x);
    for (std::int32_t i = 0; i < kKeyCount; ++i) {
        if (keyFlags[i] == 1 && i > t)
            return pitchValueFor(i, x > 0.5f);
    }
    return pitchValue;
}
