// The sixteenth-note clock of the step delay: a phase that advances by one step per
// sixteenth note at the host tempo and begins a step each time it passes 1.
#pragma once

#include <cmath>
#include <cstdint>

class StepClock final {
public:
    StepClock(float sampleRate, float tempo);
    StepClock(const StepClock&) = delete;
    StepClock& operator=(const StepClock&) = delete;
    ~StepClock();

    // Advances one sample; true when a step begins with it.
    bool tick(float tempo);
    // What a tick at this tempo does first: a new tempo gives a new increment.
    void setTempo(float tempo);
    // Ticks while no step begins, at most count times, and answers how many it made:
    // the tick that would begin a step is left to tick().
    std::int32_t ticksBeforeStep(std::int32_t count);
    // The next tick begins a step, and the phase starts again from 0.
    void reset();
    // Phase per sample for the stored rate and tempo: 4 x tempo / (60 x rate).
    float stepIncrement();

    float sampleRate() const { return sampleRate_; }
    float tempo() const { return tempo_; }
    float increment() const { return increment_; }
    float phase() const { return phase_; }
    bool fired() const { return fired_; }
    bool restartPending() const { return restartPending_; }

private:
    float sampleRate_;
    float tempo_;
    float increment_;
    float phase_ = 0.0f;
    bool fired_ = true;
    bool restartPending_ = true;
};

inline float StepClock::stepIncrement()
{
    // 0.016666668 is the 32-bit float nearest 1/60; evaluated in this order.
    return 1.0f / ((sampleRate_ / (tempo_ * 0.016666668f)) * 0.25f);
}

inline void StepClock::setTempo(float tempo)
{
    if (tempo != tempo_) {
        tempo_ = tempo;
        increment_ = stepIncrement();
    }
}

inline bool StepClock::tick(float tempo)
{
    setTempo(tempo);
    fired_ = false;
    phase_ += increment_;
    if (phase_ >= 1.0f) {
        // A restart that is pending stays pending: it fires at the next tick.
        phase_ = std::fmod(phase_, 1.0f);
        fired_ = true;
        return true;
    }
    if (restartPending_) {
        fired_ = true;
        restartPending_ = false;
    }
    return fired_;
}

inline std::int32_t StepClock::ticksBeforeStep(std::int32_t count)
{
    // A pending restart begins a step at the next tick, whatever the phase.
    if (restartPending_)
        return 0;
    const float increment = increment_;
    float phase = phase_;
    std::int32_t n = 0;
    for (; n < count; ++n) {
        const float next = phase + increment;
        if (next >= 1.0f)
            break;
        phase = next;
    }
    if (n > 0) {
        phase_ = phase;
        fired_ = false;
    }
    return n;
}

inline void StepClock::reset()
{
    phase_ = 0.0f;
    fired_ = true;
    restartPending_ = true;
}
