// Where the modulation editor places its controls, the same in both plug-ins, and what
// its waveform buttons send.
#pragma once

#include "gui/ViewRect.h"

#include <cstdint>

constexpr ViewRect kEditorBounds{0, 0, 300, 200};

// The faders: bounds, then the travel of the handle's top edge (bounds' top to bounds'
// bottom less the handle's 9 pixels).
constexpr ViewRect kFrequencyFaderBounds{42, 64, 61, 151};
constexpr std::int32_t kFrequencyFaderLowest = 142;
constexpr ViewRect kDepthFaderBounds{210, 64, 229, 164};
constexpr ViewRect kLevelFaderBounds{252, 64, 271, 164};
constexpr std::int32_t kLevelFaderLowest = 155;

constexpr ViewRect kFrequencyDisplayBounds{30, 168, 71, 176};
constexpr std::int32_t kDisplayFont = 5;

// Sine, sawtooth, square, sample and hold, top to bottom.
constexpr std::int32_t kWaveButtons = 4;
constexpr ViewRect kWaveButtonBounds[kWaveButtons] = {
    {105, 62, 123, 80}, {105, 84, 123, 102}, {105, 106, 123, 124}, {105, 128, 123, 146}};
// What each waveform button sends to the wave parameter.
constexpr float kWaveButtonValues[kWaveButtons] = {0.0f, 0.25f, 0.5f, 1.0f};
constexpr ViewRect kHostSyncBounds{105, 156, 182, 181};

constexpr ViewRect kAboutHotSpot{261, 6, 294, 38};
constexpr ViewRect kAboutShown{0, 41, 300, 200};
