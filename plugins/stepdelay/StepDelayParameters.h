// The 34 parameters of the step delay and its one program.
#pragma once

#include <cstdint>

enum StepDelayParameter : std::int32_t {
    kLevel = 0,     // output level, a linear factor
    kFeedback = 1,  // gain of the delayed signal, in the output and in the recirculation
    kFirstKey = 2,  // keys C to B: 2 to 13, on only at exactly 1.0
    kFirstStep = 14,  // steps 1 to 16: 14 to 29, on only at exactly 1.0
    kRandomPattern = 30,  // RandomBS: a new pattern at every bar start, above 0.5
    kRandomKeys = 31,     // RandPtch: new keys at every bar start, above 0.5
    kMidiToggleKeys = 32,  // MIDI>Pch: notes toggle keys, above 0.5
    kMidiPlaysAll = 33,    // MIDI>All: notes set keys and open every step, above 0.5
    kStepDelayParameterCount = 34,
};

constexpr std::int32_t kKeyCount = 12;
constexpr std::int32_t kStepCount = 16;
constexpr std::int32_t kStepDelayProgramCount = 1;

// Names and labels as the host shows them, spaces included.
constexpr const char* kStepDelayParameterNames[kStepDelayParameterCount] = {
    " Level  ", "Feedback", " Keys C ", " Keys C#", " Keys D ", " Keys D#", " Keys E ", " Keys F ", " Keys F#",
    " Keys G ", " Keys G#", " Keys A ", " Keys A#", " Keys B ", " Patt 1 ", " Patt 2 ", " Patt 3 ", " Patt 4 ",
    " Patt 5 ", " Patt 6 ", " Patt 7 ", " Patt 8 ", " Patt 9 ", " Patt 10", " Patt 11", " Patt 12", " Patt 13",
    " Patt 14", " Patt 15", " Patt 16", "RandomBS", "RandPtch", "MIDI>Pch", "MIDI>All"};
// Level is in decibels; every other parameter has the one-space label.
constexpr const char* kStepDelayParameterLabels[kStepDelayParameterCount] = {
    "   dB   ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ",
    " ",        " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " "};

// A C minor triad (C, D sharp, G) and a step on every quarter note (1, 5, 9, 13).
constexpr float kStepDelayDefaults[kStepDelayParameterCount] = {
    0.5f, 1.0f,                                                              // Level, Feedback
    1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,  // keys
    1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f,                          // steps 1 to 8
    1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f,                          // steps 9 to 16
    0.0f, 0.0f, 0.0f, 0.0f};                                                 // mode switches
