/*
 * Gives the display name of each wave index. Any index outside the six known waves reads as
 * "sine".
 */
#include "WaveChoice.h"

const char* waveNameOf(std::int32_t waveIndex)
{
    switch (waveIndex) {
    case kSawtoothWave:
        return "sawtooth";
    case kNiceSawWave:
        return "saw (nice)";
    case kSquareWave:
        return "square";
    case kNiceSquareWave:
        return "square (nice)";
    case kSampleAndHoldWave:
        return "s&h";
    case kSineWave:
    default:
        return "sine";
    }
}
