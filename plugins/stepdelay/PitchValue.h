// The note the delay is tuned to travels as a pitch value v: semitone index k above
// middle C is the integer part of 23 v. The draw produces v = i / 23 for the lower
// register and i / 23 + 0.5 for the upper one (index i + 11).
#pragma once

#include <cstdint>

constexpr std::int32_t kLowestSemitone = 0;
constexpr std::int32_t kHighestSemitone = 22;
// The upper register begins 11 semitones up: the integer part of i + 11.5.
constexpr float kUpperRegisterOffset = 0.5f;

inline float pitchValueFor(std::int32_t key, bool upperRegister)
{
    const float lower = static_cast<float>(key) / 23.0f;
    return upperRegister ? lower + kUpperRegisterOffset : lower;
}

// 23 v lands within a few units of the last place of k or k + 11.5, on either side:
// a quarter semitone of tolerance makes the truncation exact for every encoded value.
// Anything else (never produced) still lands on an index between 0 and 22.
inline std::int32_t semitoneIndexOf(float pitchValue)
{
    const float scaled = 23.0f * pitchValue + 0.25f;
    if (!(scaled >= 0.0f))
        return kLowestSemitone;
    if (scaled >= static_cast<float>(kHighestSemitone))
        return kHighestSemitone;
    return static_cast<std::int32_t>(scaled);
}
