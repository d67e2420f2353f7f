// A band-limited oscillator that sums harmonics read from the sine table, each with
// its own phase, weighted by 1/m for harmonic multiple m. Harmonics above half the
// rate are left out, so the wave stays free of aliasing at any frequency.
#pragma once

#include "SineTable.h"

#include <cstdint>
#include <memory>

class HarmonicTable : public SineTable {
public:
    float tickAt(float frequency) override;
    void tickRun(float frequency, float* out, std::int32_t count) override;
    // Every harmonic phase back to 0.
    void resetPhase() override;
    // increment(k) := table length / (rate / harmonic frequency(k)); ignores k out of range.
    void updateHarmonicIncrement(std::int32_t k);

    std::int32_t harmonicCount() const { return count_; }
    // 1 / (sum of the weights of all harmonics), also those above half the rate.
    float normalisation() const { return normalisation_; }
    // Per-harmonic state, k from 0 to harmonicCount() - 1.
    float harmonicPhase(std::int32_t k) const { return phases_[k]; }
    float harmonicIncrement(std::int32_t k) const { return increments_[k]; }
    float harmonicFrequency(std::int32_t k) const { return frequencies_[k]; }
    // Places one harmonic's phase (in entries); ignores k out of range.
    void setHarmonicPhase(std::int32_t k, float phase)
    {
        if (k >= 0 && k < count_)
            phases_[k] = phase;
    }

protected:
    // Harmonic k has the multiple multipleStep * k + 1: every harmonic with step 1,
    // the odd ones with step 2.
    HarmonicTable(float rate, float frequency, std::int32_t count, std::int32_t multipleStep);

private:
    float multiple(std::int32_t k) const { return static_cast<float>(multipleStep_ * k + 1); }
    void retune(float frequency);
    // The forward read of the leading harmonics, four at a time; adds their terms to
    // the sum and answers how many it took.
    std::int32_t addForwardGroups(float nyquist, float& sum, bool& ended);
    // tickRun's forward read of the first sounding harmonics, four frames at a time;
    // answers how many frames it wrote.
    std::int32_t runForwardFrames(std::int32_t sounding, float* out, std::int32_t count);

    std::int32_t multipleStep_;
    std::int32_t count_;
    std::unique_ptr<float[]> phases_;
    std::unique_ptr<float[]> increments_;
    std::unique_ptr<float[]> frequencies_;
    std::unique_ptr<float[]> weights_;
    float normalisation_ = 0.0f;
};
