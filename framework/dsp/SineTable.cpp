#include "SineTable.h"

#include <cmath>

SineTable::SineTable(float rate, float frequency) : InterpolatingTable(kLength), rate_(rate), frequency_(frequency)
{
    fill();
    updateIncrement();
}

void SineTable::fill()
{
    // Extended precision, rounded once to float, so that every target stores the same
    // table. 6.2831855 is the float nearest 2 pi; the write position ends at the length.
    const long double stepRadians = static_cast<long double>(6.2831855f);
    for (std::uint32_t i = 0; i < kLength; ++i) {
        const long double angle = static_cast<long double>(i) * (1.0L / kLength) * stepRadians;
        write(static_cast<float>(std::sin(angle)));
    }
}

void SineTable::updateIncrement()
{
    increment_ = static_cast<float>(kLength) / (rate_ / frequency_);
}

void SineTable::rebuild(float rate, float frequency)
{
    // The length never changes, so the entries are refilled in place: no allocation.
    resetState();
    rate_ = rate;
    frequency_ = frequency;
    fill();
    updateIncrement();
}

float SineTable::tickAt(float frequency)
{
    if (frequency != frequency_) {
        frequency_ = frequency;
        updateIncrement();
    }
    return readInterpolatedStepped(increment_);
}

void SineTable::tickRun(float frequency, float* out, std::int32_t count)
{
    if (count <= 0)
        return;
    if (frequency != frequency_) {
        frequency_ = frequency;
        updateIncrement();
    }
    const float step = increment_;
    float position = readPosition();
    // Forwards, with the position below twice the length less half an entry and a step
    // below the length less half an entry, every read wrap folds a position from one
    // length up to below two: index(n) + (p - n) is then exactly p - length, and the
    // entry nearest the folded position lies from 0 to the length, so both indices are
    // masks. Anything else takes the general read.
    constexpr float kLimit = static_cast<float>(kLength) - 1.0f;
    if (direction() != kForwards || !(step >= 0.0f && step < kLimit) ||
        !(std::fabs(position) < static_cast<float>(kLength) + kLimit)) {
        for (std::int32_t i = 0; i < count; ++i)
            out[i] = readInterpolatedStepped(step);
        return;
    }
    const float* const table = entries();
    constexpr float length = static_cast<float>(kLength);
    constexpr std::int32_t mask = static_cast<std::int32_t>(kLength - 1);
    bool wrapped = false;
    for (std::int32_t i = 0; i < count; ++i) {
        float p = std::fabs(position);
        const bool fold = p >= length;
        wrapped |= fold;
        p -= fold ? length : 0.0f;
        const std::int32_t n = nearest(p);
        const float a = table[n & mask];
        const float b = table[(n + 1) & mask];
        out[i] = a + (p - static_cast<float>(n)) * (b - a);
        position = p + step;
    }
    setReadPosition(position);
    // A pass ended at each fold; the gate does not change in between.
    if (wrapped)
        endPass();
}

void SineTable::resetPhase()
{
    restart();
}
