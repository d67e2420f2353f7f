// The six parameters shared by the tremolo and the auto-pan, and their two programs.
#pragma once

#include <cstdint>

enum ModParameter : std::int32_t {
    kFreqNote = 0,  // free running: value x 30 Hz; tempo sync: a note value
    kOscWave = 1,
    kTempoSync = 2,  // on from 0.5
    kHostSync = 3,   // restart at bar starts when above 0.5
    kDepth = 4,
    kLevel = 5,
    kModParameterCount = 6,
};

constexpr std::int32_t kModProgramCount = 2;
constexpr float kMaxFrequencyHz = 30.0f;

// Names and labels as the host shows them, spaces included.
constexpr const char* kModParameterNames[kModParameterCount] = {"FreqNote", "Osc Wave", " T.Sync ",
                                                               " H.Sync ", " Depth  ", " Level  "};
constexpr const char* kModParameterLabels[kModParameterCount] = {" Hz/beat", " ", " ", " ", "   %    ", "   dB   "};

// A new program record, and the live values before any program is selected.
constexpr float kModDefaults[kModParameterCount] = {0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f};
// Program 0, "Frequency": a 15 Hz sine at full depth. Program 1, "Tempo-Sync": one cycle per beat.
constexpr float kFrequencyProgram[kModParameterCount] = {0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f};
constexpr float kTempoSyncProgram[kModParameterCount] = {0.5f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f};
