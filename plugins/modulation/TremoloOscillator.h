// The modulation oscillator with a phase reset, used to restart the wave at bar starts.
#pragma once

#include "ModOscillator.h"

class TremoloOscillator final : public ModOscillator {
public:
    using ModOscillator::ModOscillator;

    // Restarts the selected waveform from the start of its period.
    void resetPhase()
    {
        switch (waveIndex()) {
        case kSineWave:
            sine_.resetPhase();
            break;
        case kSawtoothWave:
            ramp_.resetPhase();
            break;
        case kNiceSawWave:
            harmonicSaw_.resetPhase();
            break;
        case kSquareWave:
            pulse_.resetPhase();
            break;
        case kNiceSquareWave:
            harmonicSquare_.resetPhase();
            break;
        case kSampleAndHoldWave:
            hold_.resetPhase();
            break;
        default:
            break;
        }
    }
};
