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

    // count frames of body(i, write, read), where write(value) does what write() does
    // and read(step) what readInterpolatedDirected(step, direction) does (Interpolated)
    // or readDirected(step, direction), with the positions and the table in locals.
    template <bool Interpolated, typename Body>
    void directedRun(std::int32_t count, float direction, Body body);

private:
    template <bool Interpolated, std::int32_t Direction, typename Body>
    void directedFrames(std::int32_t from, std::int32_t count, Body& body);

public:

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

template <bool Interpolated, typename Body>
[[gnu::always_inline]] inline void InterpolatingTable::directedRun(std::int32_t count, float direction, Body body)
{
    if (count <= 0)
        return;
    // The first read wraps by the direction the last one left, then sets the new one.
    const auto write = [this](float value) { this->write(value); };
    const auto read = [this, direction](float step) {
        return Interpolated ? readInterpolatedDirected(step, direction) : readDirected(step, direction);
    };
    body(0, write, read);
    if (directionOf(direction) == kForwards)
        directedFrames<Interpolated, kForwards>(1, count, body);
    else
        directedFrames<Interpolated, kBackwards>(1, count, body);
}

template <bool Interpolated, std::int32_t Direction, typename Body>
[[gnu::always_inline]] inline void InterpolatingTable::directedFrames(std::int32_t from, std::int32_t count,
                                                                      Body& body)
{
    const Ring table = ring();
    float writeAt = writePosition();
    float readAt = readPosition();
    bool ended = false;
    // Positions from +0 (1 backwards) up to two entries before the end neither fold
    // nor pass the start, and their entries and neighbours need no wrap: the usual case,
    // taken with one test.
    const float nearEnd = table.sizeValue - 2.0f;
    const auto write = [&](float value) {
        float position = std::fabs(writeAt);
        std::uint32_t index;
        if (position < nearEnd) {
            index = static_cast<std::uint32_t>(nearest(position));
        } else {
            table.foldDown(position);
            index = table.entryIndex(nearest(position));
        }
        writeAt = position + 1.0f;
        table.entries[index] = value;
    };
    const auto read = [&](float step) {
        // wrapRead, then the entry or the directed interpolation, then the move.
        float position = Direction == kForwards ? std::fabs(readAt) : readAt;
        const bool inside = Direction == kForwards ? position < nearEnd : position >= 1.0f && position < nearEnd;
        float value;
        if (inside) {
            if (!Interpolated) {
                value = table.entries[nearest(position)];
            } else if (Direction == kForwards) {
                const std::int32_t n = nearest(position);
                const float a = table.entries[n];
                const float b = table.entries[n + 1];
                value = a + (position - static_cast<float>(n)) * (b - a);
            } else {
                const std::int32_t n = nearest(position + 1.0f);
                const float a = table.entries[n];
                const float b = table.entries[n - 1];
                value = a + (static_cast<float>(n) - position) * (b - a);
            }
        } else {
            if (Direction == kBackwards) {
                const bool passed = position < 0.0f;
                if (passed)
                    position += table.sizeValue;
                if (table.foldDown(position))
                    position = static_cast<float>(table.size - 1) - position;
                ended |= passed;
            } else {
                ended |= table.foldDown(position);
            }
            if (!Interpolated) {
                value = table.entries[table.entryIndex(nearest(position))];
            } else if (Direction == kForwards) {
                const std::int32_t n = nearest(position);
                const std::uint32_t index = table.entryIndex(n);
                const float a = table.entries[index];
                const float b = table.entries[table.nextIndex(index)];
                value = a + (position - static_cast<float>(n)) * (b - a);
            } else {
                const std::uint32_t index = table.entryIndex(nearest(position + 1.0f));
                const float a = table.entries[index];
                const float b = table.entries[table.previousIndex(index)];
                const float n = static_cast<float>(nearest(position + 1.0f));
                value = a + (n - position) * (b - a);
            }
        }
        readAt = Direction == kForwards ? position + step : position + -step;
        return value;
    };
    for (std::int32_t i = from; i < count; ++i)
        body(i, write, read);
    setWritePosition(writeAt);
    setReadPosition(readAt);
    // The playing state as the read wraps leave it.
    if (ended)
        endPass();
}
