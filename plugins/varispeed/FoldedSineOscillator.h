// The slow modulation sine: the polynomial sine over a phase that climbs and falls
// through one quarter wave, the output's sign flipping every half cycle, so that the
// polynomial is only evaluated where it is accurate.
#pragma once

#include "dsp/FastMath.h"

#include <cstdint>

class FoldedSineOscillator final {
public:
    FoldedSineOscillator(float rate, float frequency);

    // Changes the increment only: the wave continues from the phase it reached.
    void setFrequency(float frequency);
    // One sample, -1..+1, then the phase moves.
    float tick(float frequency);

    float frequency() const { return frequency_; }
    float rate() const { return rate_; }
    float phase() const { return phase_; }
    float increment() const { return increment_; }
    std::int32_t sign() const { return sign_; }
    bool descending() const { return descending_; }

private:
    static constexpr float kTwoPi = 6.2831855f;
    static constexpr float kHalfPi = 1.5707964f;

    float frequency_;
    float rate_;
    float phase_ = 0.0f;
    float increment_;
    std::int32_t sign_ = 1;
    bool descending_ = false;
};

inline FoldedSineOscillator::FoldedSineOscillator(float rate, float frequency)
    : frequency_(frequency), rate_(rate), increment_(frequency * kTwoPi / rate)
{
}

inline void FoldedSineOscillator::setFrequency(float frequency)
{
    frequency_ = frequency;
    increment_ = frequency * kTwoPi / rate_;
}

inline float FoldedSineOscillator::tick(float frequency)
{
    // Exact comparison: an unchanged frequency costs nothing.
    if (frequency != frequency_)
        setFrequency(frequency);
    const float s = fastSine(phase_);
    // The cases are taken in this order. At the top the phase steps back to where it
    // was a sample before; below 0 it does the same and the sign flips. A negative
    // increment never turns the phase again (case 1 or 2 on every sample).
    if (phase_ < kHalfPi && !descending_) {
        phase_ += increment_;
    } else if (phase_ >= kHalfPi) {
        phase_ -= increment_;
        descending_ = true;
    } else if (phase_ < 0.0f) {
        phase_ += increment_;
        descending_ = false;
        sign_ = -sign_;
    } else {
        phase_ -= increment_;
    }
    const float sign = static_cast<float>(sign_);
    // Far outside the quarter wave the polynomial grows without bound.
    if (s > 1.0f)
        return sign;
    if (s < -1.0f)
        return -sign;
    return s * sign;
}
