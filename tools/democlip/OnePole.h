// The gentlest filter: one pole, 6 dB per octave. High-pass is the input minus the
// low-pass.
#pragma once

#include <cmath>

class OnePole {
public:
    OnePole(float cutoffHz, int sampleRateHz)
        : coefficient_(1.0f - std::exp(-6.2831853f * cutoffHz / static_cast<float>(sampleRateHz)))
    {
    }

    float lowPass(float input)
    {
        state_ += coefficient_ * (input - state_);
        return state_;
    }

    float highPass(float input) { return input - lowPass(input); }

private:
    float coefficient_;
    float state_ = 0.0f;
};
