// Note values for tempo sync: eight beats per cycle (index 0) to sixteen cycles per beat (index 7).
#pragma once

#include <cstdint>

// Note parameter value (0..1) to note index 0..7, by eighths: 0.875 and up is 0, below 0.125 is 7.
inline std::int32_t noteIndexFor(float value)
{
    if (value >= 0.875f)
        return 0;
    if (value >= 0.75f)
        return 1;
    if (value >= 0.625f)
        return 2;
    if (value >= 0.5f)
        return 3;
    if (value >= 0.375f)
        return 4;
    if (value >= 0.25f)
        return 5;
    if (value >= 0.125f)
        return 6;
    return 7;
}

// Cycles of the oscillator per beat: 0.125 for index 0, doubling up to 16 for index 7; 1 outside 0..7.
inline float cyclesPerBeatOf(std::int32_t noteIndex)
{
    static constexpr float kCycles[8] = {0.125f, 0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f, 16.0f};
    return noteIndex >= 0 && noteIndex < 8 ? kCycles[noteIndex] : 1.0f;
}

// Beats per cycle: 8 for index 0, halving down to 0.0625 for index 7; 1 outside 0..7.
inline float beatsPerCycleOf(std::int32_t noteIndex)
{
    static constexpr float kBeats[8] = {8.0f, 4.0f, 2.0f, 1.0f, 0.5f, 0.25f, 0.125f, 0.0625f};
    return noteIndex >= 0 && noteIndex < 8 ? kBeats[noteIndex] : 1.0f;
}

// "8", "4", "2", "1", "1/2", "1/4", "1/8", "1/16".
const char* noteNameOf(std::int32_t noteIndex);
