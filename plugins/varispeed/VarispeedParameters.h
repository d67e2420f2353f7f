// The varispeed's six parameters, its program and the constants of its processing.
#pragma once

#include <cstdint>

enum VarispeedParameter : std::int32_t {
    kCoarseFrequency = 0,  // value x 116 Hz
    kFineFrequency = 1,    // value x 2 - 1 Hz
    kDirection = 2,        // forwards above 0.5
    kDepth = 3,            // share of the speed swing
    kLevel = 4,            // linear output gain
    kInterpolation = 5,    // linear interpolation from 0.5 up
    kVarispeedParameterCount = 6,
};

constexpr std::int32_t kVarispeedProgramCount = 1;

constexpr float kCoarseScaleHz = 116.0f;
// Modulation frequencies above this run on the recursive oscillator, the others on the
// folded one.
constexpr float kFoldedLimitHz = 5.0f;
// The speed swings by this much either side of 1 at full depth.
constexpr float kSpeedSwing = 0.75f;
// Entries of the ring buffer, whatever the sample rate.
constexpr std::uint32_t kRingEntries = 22050;
// A controller value 0..127 to a parameter value: 1/127.
constexpr double kControllerScale = 0.007874015748031496;

// Names and labels as the host shows them, spaces included.
constexpr const char* kVarispeedParameterNames[kVarispeedParameterCount] = {
    "Freq - c ", "Freq - f ", "Direction", "  Depth  ", " Level  ", " Interp"};
constexpr const char* kVarispeedParameterLabels[kVarispeedParameterCount] = {"   Hz   ", "   Hz   ", " ",
                                                                             " ",        "   dB   ", " "};

// Every program record starts with these, and so do the working values. The coarse
// value is the float nearest 1/116: with the fine term at 0 the modulation runs at 1 Hz.
constexpr float kVarispeedDefaults[kVarispeedParameterCount] = {0.00862069f, 0.5f, 1.0f, 1.0f, 1.0f, 0.0f};
