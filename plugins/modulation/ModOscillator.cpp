/*
 * Builds the oscillator with every waveform starting at one frequency, taken from the note value
 * and tempo whatever the sync mode, and copies the note and wave names into caller buffers.
 */
#include "ModOscillator.h"

#include "host/ValueText.h"

namespace {

// Member initialisers need the note index before the frequency.
float startFrequency(float noteValue, float tempo)
{
    // Example: note value 0.5 gives index 3, one cycle per beat; at 120 BPM that is 2 Hz.
    return cyclesPerBeatOf(noteIndexFor(noteValue)) * static_cast<float>(tempo * (1.0 / 60.0));
}

}  // namespace

ModOscillator::ModOscillator(float rate, float noteValue, float tempo, float waveValue, RandomSource& random)
    : frequency_(startFrequency(noteValue, tempo)),
      rate_(rate),
      tempo_(tempo),
      noteIndex_(::noteIndexFor(noteValue)),
      waveIndex_(::waveIndexFor(waveValue)),
      sine_(rate, frequency_),
      ramp_(rate, frequency_),
      harmonicSaw_(rate, frequency_, kHarmonics),
      pulse_(rate, frequency_),
      harmonicSquare_(rate, frequency_, kHarmonics),
      hold_(rate, frequency_, random)
{
}

void ModOscillator::noteName(char* text) const
{
    valuetext::copyText(text, noteNameOf(noteIndex_), 8);
}

void ModOscillator::waveName(char* text) const
{
    valuetext::copyText(text, waveNameOf(waveIndex()), 24);
}
