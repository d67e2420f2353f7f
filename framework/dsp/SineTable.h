// A one-period sine wavetable read as an oscillator: linear interpolation between
// 2048 entries, one pass of the table per period.
#pragma once

#include "InterpolatingTable.h"

#include <cstdint>

class SineTable : public InterpolatingTable {
public:
    static constexpr std::uint32_t kLength = 2048;

    SineTable(float rate, float frequency);

    // increment := table length / (rate / frequency), in entries per sample.
    void updateIncrement();
    // Resets the table to its state after construction with a new rate and frequency.
    void rebuild(float rate, float frequency);
    // One sample at the given frequency in hertz; a change of frequency keeps the
    // phase, so the wave continues without a jump.
    virtual float tickAt(float frequency);
    // count samples at one frequency into out, the same as count calls of tickAt.
    virtual void tickRun(float frequency, float* out, std::int32_t count);
    virtual void resetPhase();

    float rate() const { return rate_; }
    float frequency() const { return frequency_; }
    float increment() const { return increment_; }

protected:
    void storeFrequency(float frequency) { frequency_ = frequency; }

private:
    void fill();

    float rate_;
    float frequency_;
    float increment_ = 0.0f;
};
