// The sawtooth: +1 at the start of a period falling linearly to -1 at its end.
#pragma once

#include <cmath>
#include <cstdint>

class RampGenerator {
public:
    RampGenerator(float rate, float frequency)
        : frequency_(frequency), rate_(rate), increment_((kPeriod / rate) * frequency)
    {
    }

    float tickAt(float frequency)
    {
        if (frequency != frequency_) {
            frequency_ = frequency;
            increment_ = (kPeriod / rate_) * frequency;
        }
        if (frequency_ > 0) {
            // The frame that wraps only folds the phase back into the period, without a step.
            if (phase_ < kPeriod)
                phase_ += increment_;
            else
                phase_ = std::fmod(phase_, kPeriod);
        }
        return static_cast<float>((kPeriod - phase_ - kHalfPeriod) * (1.0 / kHalfPeriod));
    }

    // count samples at one frequency, the same as count calls of tickAt.
    void tickRun(float frequency, float* out, std::int32_t count)
    {
        for (std::int32_t i = 0; i < count; ++i)
            out[i] = tickAt(frequency);
    }

    void resetPhase() { phase_ = 0.0; }

private:
    static constexpr double kPeriod = 4294967296.0;  // 2^32 phase units per period
    static constexpr double kHalfPeriod = 2147483648.0;

    float frequency_;
    float rate_;
    double increment_;
    double phase_ = 0.0;
};
