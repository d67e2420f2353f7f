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

void SineTable::resetPhase()
{
    restart();
}
