// The square: +1 for the first half of a period, -1 for the second.
#pragma once

#include <cmath>
#include <cstdint>

class PulseGenerator {
public:
    PulseGenerator(float rate, float frequency)
        : frequency_(frequency), rate_(rate), increment_((kPeriod / rate) * frequency)
    {
    }

    float tickAt(float frequency)
    {
        if (frequency != frequency_) {
            frequency_ = frequency;
            increment_ = (kPeriod / rate_) * frequency;
        }
        if (!(frequency_ > 0))
            return 0.0f;
        if (phase_ < kHalfPeriod) {
            phase_ += increment_;
            return 1.0f;
        }
        if (phase_ < kPeriod) {
            phase_ += increment_;
            return -1.0f;
        }
        // The wrapping frame gives +1 without advancing, so later periods are one frame longer.
        phase_ = std::fmod(phase_, kPeriod);
        return 1.0f;
    }

    // count samples at one frequency, the same as count calls of tickAt.
    void tickRun(float frequency, float* out, std::int32_t count)
    {
        for (std::int32_t i = 0; i < count; ++i)
            out[i] = tickAt(frequency);
    }

    void resetPhase() { phase_ = 0.0; }

private:
    static constexpr double kPeriod = 65536.0;
    static constexpr double kHalfPeriod = 32768.0;

    float frequency_;
    float rate_;
    double phase_ = 0.0;
    double increment_;
};
