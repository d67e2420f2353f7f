// Where the step-delay editor places its controls and which bitmaps draw them. A
// button's size is its skin's width by half its skin's height (two frames stacked); a
// fader's is the handle's width by kFaderHeight.
#pragma once

#include "StepDelayParameters.h"

#include "gui/ViewRect.h"

#include <cstdint>

enum StepDelayBitmap : std::int32_t {
    kBackgroundBitmap = 128,  // 600 x 250, also behind the faders
    kFaderHandleBitmap = 129,
    kWhiteKeyBitmap = 130,  // two frames: off, on
    kBlackKeyBitmap = 131,
    kStepButtonBitmap = 132,
    kCheckBoxBitmap = 133,
    kAboutBitmap = 134,  // shown over the whole editor
};

struct ButtonPlace {
    std::int32_t tag;
    ViewPoint topLeft;
    std::int32_t bitmap;
};

struct FaderPlace {
    std::int32_t tag;
    ViewPoint topLeft;
};

constexpr std::int32_t kFaderHeight = 73;

// Feedback first, then Level: the order they go into the frame.
constexpr FaderPlace kFaderPlaces[] = {{kFeedback, {497, 26}}, {kLevel, {550, 26}}};

// White keys along the lower half of the keyboard picture, black keys above, between them.
constexpr ButtonPlace kKeyPlaces[] = {
    {kFirstKey + 0, {308, 67}, kWhiteKeyBitmap},  {kFirstKey + 2, {330, 67}, kWhiteKeyBitmap},
    {kFirstKey + 4, {354, 67}, kWhiteKeyBitmap},  {kFirstKey + 5, {376, 67}, kWhiteKeyBitmap},
    {kFirstKey + 7, {399, 67}, kWhiteKeyBitmap},  {kFirstKey + 9, {422, 67}, kWhiteKeyBitmap},
    {kFirstKey + 11, {445, 67}, kWhiteKeyBitmap}, {kFirstKey + 1, {319, 42}, kBlackKeyBitmap},
    {kFirstKey + 3, {342, 42}, kBlackKeyBitmap},  {kFirstKey + 6, {388, 42}, kBlackKeyBitmap},
    {kFirstKey + 8, {412, 42}, kBlackKeyBitmap},  {kFirstKey + 10, {434, 42}, kBlackKeyBitmap},
};

// Steps 1 to 16 from left to right, kStepSpacing pixels apart.
constexpr ViewPoint kFirstStepTopLeft{4, 112};
constexpr std::int32_t kStepSpacing = 37;

constexpr ButtonPlace kCheckBoxPlaces[] = {
    {kRandomPattern, {6, 186}, kCheckBoxBitmap},
    {kRandomKeys, {6, 217}, kCheckBoxBitmap},
    {kMidiToggleKeys, {311, 186}, kCheckBoxBitmap},
    {kMidiPlaysAll, {311, 217}, kCheckBoxBitmap},
};

// The circular logo opens the about picture over the whole window. Its tag is the
// picture's ID, which is no parameter.
constexpr ViewRect kLogoHotSpot{6, 49, 60, 103};
constexpr ViewRect kAboutArea{0, 0, 600, 250};
constexpr std::int32_t kAboutTag = kAboutBitmap;
