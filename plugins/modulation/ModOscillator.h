// The low-frequency oscillator of the tremolo and the auto-pan: six waveforms at a
// frequency in hertz or locked to the host tempo by a note value.
#pragma once

#include "NoteValue.h"
#include "PulseGenerator.h"
#include "RampGenerator.h"
#include "RandomHold.h"
#include "WaveChoice.h"

#include "dsp/HarmonicSawTable.h"
#include "dsp/HarmonicSquareTable.h"
#include "dsp/RandomSource.h"
#include "dsp/SineTable.h"

#include <atomic>
#include <cstdint>

class ModOscillator {
public:
    static constexpr std::int32_t kHarmonics = 22;
    // The band-limited waves peak well below 1; this brings them closer to the others.
    static constexpr float kHarmonicGain = 1.5f;

    ModOscillator(float rate, float noteValue, float tempo, float waveValue, RandomSource& random);
    virtual ~ModOscillator() = default;
    ModOscillator(const ModOscillator&) = delete;
    ModOscillator& operator=(const ModOscillator&) = delete;

    std::int32_t waveIndexFor(float value) const { return ::waveIndexFor(value); }
    std::int32_t noteIndexFor(float value) const { return ::noteIndexFor(value); }
    float beatsPerCycle() const { return beatsPerCycleOf(noteIndex_); }
    float cyclesPerBeat() const { return cyclesPerBeatOf(noteIndex_); }
    // Cycles per beat times beats per second, the latter rounded to a 32-bit float.
    float noteFrequency() const { return cyclesPerBeat() * static_cast<float>(tempo_ * (1.0 / 60.0)); }

    // One frame of the selected waveform. In sync mode value is the note parameter
    // value, otherwise the frequency in hertz.
    float tick(float value, float tempo, float waveValue, bool sync)
    {
        const std::int32_t wave = prepare(value, tempo, waveValue, sync);
        return waveAt(wave, frequency_);
    }

    // count frames at unchanging settings into out: the same as count calls of tick.
    void tickRun(float value, float tempo, float waveValue, bool sync, float* out, std::int32_t count)
    {
        if (count <= 0)
            return;
        const std::int32_t wave = prepare(value, tempo, waveValue, sync);
        switch (wave) {
        case kSineWave:
            sine_.tickRun(frequency_, out, count);
            break;
        case kSawtoothWave:
            ramp_.tickRun(frequency_, out, count);
            break;
        case kNiceSawWave:
            harmonicSaw_.tickRun(frequency_, out, count);
            scale(out, count, kHarmonicGain);
            break;
        case kSquareWave:
            pulse_.tickRun(frequency_, out, count);
            break;
        case kNiceSquareWave:
            harmonicSquare_.tickRun(frequency_, out, count);
            scale(out, count, kHarmonicGain);
            break;
        default:
            hold_.tickRun(frequency_, out, count);
            break;
        }
    }

    void noteName(char* text) const;
    void waveName(char* text) const;

    float frequency() const { return frequency_; }
    float rate() const { return rate_; }
    float tempo() const { return tempo_; }
    std::int32_t noteIndex() const { return noteIndex_; }
    std::int32_t waveIndex() const { return waveIndex_.load(std::memory_order_relaxed); }

protected:
    // What a frame does before the wave: the frequency for the mode, and the wave index.
    std::int32_t prepare(float value, float tempo, float waveValue, bool sync)
    {
        if (sync) {
            const std::int32_t note = noteIndexFor(value);
            // The frequency is only recomputed when tempo or note change.
            if (tempo != tempo_ || note != noteIndex_) {
                tempo_ = tempo;
                noteIndex_ = note;
                frequency_ = noteFrequency();
            }
        } else {
            frequency_ = value;
        }
        const std::int32_t wave = waveIndexFor(waveValue);
        waveIndex_.store(wave, std::memory_order_relaxed);
        return wave;
    }

    static void scale(float* values, std::int32_t count, float factor)
    {
        for (std::int32_t i = 0; i < count; ++i)
            values[i] *= factor;
    }

    float waveAt(std::int32_t wave, float frequency)
    {
        switch (wave) {
        case kSineWave:
            return sine_.tickAt(frequency);
        case kSawtoothWave:
            return ramp_.tickAt(frequency);
        case kNiceSawWave:
            return harmonicSaw_.tickAt(frequency) * kHarmonicGain;
        case kSquareWave:
            return pulse_.tickAt(frequency);
        case kNiceSquareWave:
            return harmonicSquare_.tickAt(frequency) * kHarmonicGain;
        default:
            return hold_.tickAt(frequency);
        }
    }

    float frequency_;
    float rate_;
    float tempo_;
    std::int32_t noteIndex_;
    // Read by the parameter display on another thread.
    std::atomic<std::int32_t> waveIndex_;
    // Every waveform exists all the time; only the selected one advances.
    SineTable sine_;
    RampGenerator ramp_;
    HarmonicSawTable harmonicSaw_;
    PulseGenerator pulse_;
    HarmonicSquareTable harmonicSquare_;
    RandomHold hold_;
};
