// A sample table read with linear interpolation between an entry and its neighbour.
#pragma once

#include "SampleTable.h"

#include <cstdint>

class InterpolatingTable : public SampleTable {
public:
    explicit InterpolatingTable(std::uint32_t size);

    // The line through a (at the entry nearest the position) and b (its neighbour in
    // the current direction), evaluated at the position. Below the midpoint this
    // extends the line backwards rather than switching to the entry below, which
    // keeps linear data exact on both sides of an entry.
    float interpolate(float a, float b, float position) const;

    // Each wraps the read position, returns the interpolated value there, then moves.
    float readInterpolatedGated(float step, float direction, float trigger);
    float readInterpolatedDirected(float step, float direction);
    // Direction 1 forwards, 0 backwards; any other value answers the step unmoved.
    // The direction field is left as it is.
    float readInterpolatedSteppedDir(float step, std::int32_t direction);
    // Always moves forwards; the interpolation still follows the direction field.
    float readInterpolatedStepped(float step);

protected:
    // The value at a position between entry nearest(position) and the entry after it.
    float valueAbove(float position) const
    {
        const std::uint32_t index = entryIndex(nearest(position));
        return interpolate(entries()[index], entries()[nextIndex(index)], position);
    }
    // The value at a position between entry n and the entry before it.
    float valueBelow(std::int32_t n, float position) const
    {
        const std::uint32_t index = entryIndex(n);
        return interpolate(entries()[index], entries()[previousIndex(index)], position);
    }

private:
    // The value a directed read returns at a wrapped position, by the direction field.
    float directedValue(float position) const;
};

inline float InterpolatingTable::interpolate(float a, float b, float position) const
{
    if (direction() == kForwards) {
        const float n = static_cast<float>(nearest(position));
        return a + (position - n) * (b - a);
    }
    if (direction() == kBackwards) {
        const float above = position + 1.0f;
        const float n = static_cast<float>(nearest(above));
        return a + (n - position) * (b - a);
    }
    return position;
}

inline float InterpolatingTable::directedValue(float position) const
{
    if (direction() == kForwards)
        return valueAbove(position);
    const float above = position + 1.0f;
    return valueBelow(nearest(above), position);
}

inline float InterpolatingTable::readInterpolatedGated(float step, float direction, float trigger)
{
    setGate(trigger);
    float position = readPosition();
    wrapPosition(position, kReadWrap);
    setDirection(directionOf(direction));
    const float value = directedValue(position);
    if (gateHeld() || playing())
        position += signedStep(step);
    setReadPosition(position);
    return value;
}

// Always inline: it runs once per sample inside the caller's loop.
[[gnu::always_inline]] inline float InterpolatingTable::readInterpolatedDirected(float step, float direction)
{
    float position = readPosition();
    wrapPosition(position, kReadWrap);
    setDirection(directionOf(direction));
    const float value = directedValue(position);
    setReadPosition(position + signedStep(step));
    return value;
}

inline float InterpolatingTable::readInterpolatedSteppedDir(float step, std::int32_t direction)
{
    float position = readPosition();
    wrapPosition(position, kReadWrap);
    setReadPosition(position);
    if (direction == kForwards) {
        const float value = valueAbove(position);
        setReadPosition(position + step);
        return value;
    }
    if (direction == kBackwards) {
        const float value = valueBelow(nearest(position), position);
        setReadPosition(position - step);
        return value;
    }
    return step;
}

inline float InterpolatingTable::readInterpolatedStepped(float step)
{
    float position = readPosition();
    wrapPosition(position, kReadWrap);
    const float value = valueAbove(position);
    setReadPosition(position + step);
    return value;
}
