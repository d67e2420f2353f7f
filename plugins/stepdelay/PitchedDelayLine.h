// A feedback delay line exactly one period of a note long: a comb tuned to the note.
// The line holds twice the input plus the limited recirculation and is read, with
// linear interpolation, one period behind the write position.
#pragma once

#include "NoteFrequencyTable.h"
#include "PitchValue.h"

#include "dsp/InterpolatingTable.h"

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

inline float PitchedDelayLine::processSample(float input, float gain, float pitchValue)
{
    // The note only changes when the pitch value does: the current frequency is always
    // that of the last value decoded.
    if (pitchValue != decodedPitchValue_)
        decode(pitchValue);
    // Read before write: the delay is exactly one period.
    float r = limit(readInterpolatedStepped(1.0f) * gain);
    // The limiter holds every number but NaN, which compares false everywhere and
    // would circulate for ever: it recirculates as silence instead.
    if (r != r)
        r = 0.0f;
    // Likewise a written value that is not finite (a NaN or infinite input, or one so
    // large that twice it overflows) goes in as silence, so the line stays finite.
    float fed = r + 2.0f * input;
    if (!(std::fabs(fed) <= std::numeric_limits<float>::max()))
        fed = 0.0f;
    write(fed);
    return r;
}
