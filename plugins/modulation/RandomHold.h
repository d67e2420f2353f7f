// Sample and hold: a new random value at the start of every period.
#pragma once

#include "RandomBipolar.h"

#include <cmath>
#include <cstdint>

class RandomHold {
public:
    RandomHold(float rate, float frequency, RandomSource& random)
        : frequency_(frequency),
          rate_(rate),
          increment_((kPeriod / rate) * frequency),
          random_(&random),
          held_(randomBipolar(random))
    {
    }

    float tickAt(float frequency)
    {
        if (frequency != frequency_) {
            frequency_ = frequency;
            increment_ = (kPeriod / rate_) * frequency;
        }
        if (!(frequency_ > 0))
            return held_;
        if (phase_ < kPeriod) {
            phase_ += increment_;
        } else {
            phase_ = std::fmod(phase_, kPeriod);
            held_ = randomBipolar(*random_);
        }
        return held_;
    }

    // Past the period's end, so the next tick draws a new value at once.
    // count samples at one frequency, the same as count calls of tickAt.
    void tickRun(float frequency, float* out, std::int32_t count)
    {
        for (std::int32_t i = 0; i < count; ++i)
            out[i] = tickAt(frequency);
    }

    void resetPhase() { phase_ = kPeriod + 1.0; }

private:
    static constexpr double kPeriod = 65536.0;

    float frequency_;
    float rate_;
    double increment_;
    double phase_ = 0.0;
    RandomSource* random_;
    float held_;
};
