/*
 * Sizes the delay table from the rate and retunes the line whenever the pitch value names a new
 * note. decode looks up the note's frequency and calls retune only when that frequency differs
 * from the current one. retune then sets the period and moves the read position one period behind
 * the write position.
 */
#include "PitchedDelayLine.h"

std::uint32_t PitchedDelayLine::lengthFor(float sampleRate)
{
    const float entries = sampleRate / kLowestHz + 1.0f;
    // The effect only passes usable rates; anything else still gives a valid table.
    if (!(entries >= 1.0f && entries < 16777216.0f))
        return 1;
    return static_cast<std::uint32_t>(entries);
}

PitchedDelayLine::PitchedDelayLine(float sampleRate)
    : InterpolatingTable(lengthFor(sampleRate)), sampleRate_(sampleRate), period_(sampleRate / kLowestHz)
{
}

void PitchedDelayLine::decode(float pitchValue)
{
    decodedPitchValue_ = pitchValue;
    const float frequency =
        NoteFrequencyTable::hertz[NoteFrequencyTable::kMiddleC + semitoneIndexOf(pitchValue)];
    if (frequency != currentFrequency_)
        retune(frequency);
}

void PitchedDelayLine::retune(float frequency)
{
    currentFrequency_ = frequency;
    period_ = sampleRate_ / frequency;
    float readPosition = writePosition() - period_;
    // A write position less than one period from the start wraps forward by the table's size.
    if (readPosition < 0.0f)
        readPosition += static_cast<float>(size());
    setReadPosition(readPosition);
}
