// A feedback delay line exactly one period of a note long: a comb tuned to the note.
// The line holds twice the input plus the limited recirculation and is read, with
// linear interpolation, one period behind the write position.
#pragma once

#include "NoteFrequencyTable.h"
#include "PitchValue.h"

#include "dsp/InterpolatingTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

class PitchedDelayLine final : public InterpolatingTable {
public:
    // Frequency of the longest period, middle C: the table holds one such period.
    static constexpr float kLowestHz = NoteFrequencyTable::hertz[NoteFrequencyTable::kMiddleC];

    explicit PitchedDelayLine(float sampleRate);

    // Tunes to the note of the pitch value, returns the delayed sample times the gain
    // (limited to +-1) and writes that plus twice the input.
    float processSample(float input, float gain, float pitchValue);
    // count samples of processSample at one gain and pitch value, the positions held in
    // locals; frame(i, input, returned) takes each sample's share after its write.
    template <typename Frame>
    void processRun(const float* input, std::int32_t count, float gain, float pitchValue, Frame frame);

    // Entries for a rate: one period of middle C, plus one.
    static std::uint32_t lengthFor(float sampleRate);

    float sampleRate() const { return sampleRate_; }
    float currentFrequency() const { return currentFrequency_; }
    float period() const { return period_; }

private:
    // Looks the pitch value's note up; a new note retunes the line.
    void decode(float pitchValue);
    // A new note: the read position goes one period behind the write position.
    void retune(float frequency);
    // Keeps the recirculation within +-1: a product beyond it is halved, and what is
    // still beyond after that held at +-0.999.
    static float limit(float r);
    // The limited recirculation and the value written for it: NaN recirculates as
    // silence, and a value written that is not finite (a NaN or infinite input, or one
    // so large that twice it overflows) goes in as silence, so the line stays finite.
    static float recirculation(float delayed, float gain);
    static float fedValue(float r, float input);
    // Frames a position moving by 1 can take with neither a fold nor a wrapped entry:
    // 0 unless it lies from +0 up to four entries before the end.
    static std::int32_t framesBeforeEnd(float position, float sizeValue);

    float sampleRate_;
    float currentFrequency_ = kLowestHz;
    float period_;
    // NaN until the first sample, so that the first value is always decoded.
    float decodedPitchValue_ = std::numeric_limits<float>::quiet_NaN();
};

inline float PitchedDelayLine::limit(float r)
{
    if (r > 1.0f || r < -1.0f) {
        r *= 0.5f;
        if (r > 1.0f)
            r = 0.999f;
        else if (r < -1.0f)
            r = -0.999f;
    }
    return r;
}

inline float PitchedDelayLine::recirculation(float delayed, float gain)
{
    // The limiter holds every number but NaN, which compares false everywhere and
    // would circulate for ever.
    const float r = limit(delayed * gain);
    return r != r ? 0.0f : r;
}

inline float PitchedDelayLine::fedValue(float r, float input)
{
    const float fed = r + 2.0f * input;
    return std::fabs(fed) <= std::numeric_limits<float>::max() ? fed : 0.0f;
}

inline std::int32_t PitchedDelayLine::framesBeforeEnd(float position, float sizeValue)
{
    const float room = sizeValue - 4.0f - position;
    if (std::signbit(position) || !(room >= 1.0f) || sizeValue > 8192.0f)
        return 0;
    return static_cast<std::int32_t>(room);
}

inline float PitchedDelayLine::processSample(float input, float gain, float pitchValue)
{
    // The note only changes when the pitch value does: the current frequency is always
    // that of the last value decoded.
    if (pitchValue != decodedPitchValue_)
        decode(pitchValue);
    // Read before write: the delay is exactly one period.
    const float r = recirculation(readInterpolatedStepped(1.0f), gain);
    write(fedValue(r, input));
    return r;
}

template <typename Frame>
[[gnu::always_inline]] inline void PitchedDelayLine::processRun(const float* input, std::int32_t count, float gain, float pitchValue, Frame frame)
{
    if (count <= 0)
        return;
    if (pitchValue != decodedPitchValue_)
        decode(pitchValue);
    // The line only ever reads forwards; anything else takes the general read.
    if (direction() != kForwards) {
        for (std::int32_t i = 0; i < count; ++i) {
            const float x = input[i];
            frame(i, x, processSample(x, gain, pitchValue));
        }
        return;
    }
    // readInterpolatedStepped(1) and write(), with the same operations in order.
    const Ring table = ring();
    float readAt = readPosition();
    float writeAt = writePosition();
    bool ended = false;
    std::int32_t i = 0;
    while (i < count) {
        // Where both positions lie from +0 up to four entries before the end for the
        // whole stretch, neither folds, their absolute values are themselves and entry
        // indices need no wrap. Positions stay below 8192 (the table holds one period of
        // middle C at no more than kHighestRate), where adding 1 is off by under 2^-12 a
        // frame: well within the margin.
        const std::int32_t safe = std::min(std::min(framesBeforeEnd(readAt, table.sizeValue),
                                                    framesBeforeEnd(writeAt, table.sizeValue)),
                                           count - i);
        for (const std::int32_t stop = i + safe; i < stop; ++i) {
            const float x = input[i];
            const std::int32_t n = nearest(readAt);
            const float a = table.entries[n];
            const float b = table.entries[n + 1];
            const float delayed = a + (readAt - static_cast<float>(n)) * (b - a);
            readAt = readAt + 1.0f;
            const float r = recirculation(delayed, gain);
            table.entries[nearest(writeAt)] = fedValue(r, x);
            writeAt = writeAt + 1.0f;
            frame(i, x, r);
        }
        if (i == count)
            break;
        // A frame near the end of the table, or anywhere else, the general way.
        const float x = input[i];
        float position = std::fabs(readAt);
        ended |= table.foldDown(position);
        const std::int32_t n = nearest(position);
        const std::uint32_t index = table.entryIndex(n);
        const float a = table.entries[index];
        const float b = table.entries[table.nextIndex(index)];
        const float delayed = a + (position - static_cast<float>(n)) * (b - a);
        readAt = position + 1.0f;
        const float r = recirculation(delayed, gain);

        float to = std::fabs(writeAt);
        table.foldDown(to);
        const std::uint32_t written = table.entryIndex(nearest(to));
        writeAt = to + 1.0f;
        table.entries[written] = fedValue(r, x);
        frame(i, x, r);
        ++i;
    }
    setReadPosition(readAt);
    setWritePosition(writeAt);
    // The playing state as the read wraps leave it.
    if (ended)
        endPass();
}
