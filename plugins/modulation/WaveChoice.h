// The six waveforms of the modulation oscillator and how a parameter value picks one.
#pragma once

#include <cstdint>

enum WaveIndex : std::int32_t {
    kSineWave = 1,
    kSawtoothWave = 2,
    kNiceSawWave = 3,
    kSquareWave = 4,
    kNiceSquareWave = 5,
    kSampleAndHoldWave = 6,
};

// Wave parameter value (0..1) to wave index 1..6, by the thresholds 0.167, 0.33, 0.5, 0.67, 0.83.
inline std::int32_t waveIndexFor(float value)
{
    if (value < 0.167f)
        return kSineWave;
    if (value < 0.33f)
        return kSawtoothWave;
    if (value < 0.5f)
        return kNiceSawWave;
    if (value < 0.67f)
        return kSquareWave;
    if (value < 0.83f)
        return kNiceSquareWave;
    return kSampleAndHoldWave;
}

// "sine", "sawtooth", "saw (nice)", "square", "square (nice)", "s&h"; index 0 gives "sine".
const char* waveNameOf(std::int32_t waveIndex);
