/*
 * Builds the clock, its phase increment taken from the given rate and tempo.
 */
#include "StepClock.h"

StepClock::StepClock(float sampleRate, float tempo)
    : sampleRate_(sampleRate), tempo_(tempo), increment_(0.0f)
{
    increment_ = stepIncrement();
}

StepClock::~StepClock() = default;
