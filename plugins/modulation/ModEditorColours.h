// The three colours in which the tremolo's and the auto-pan's editors differ.
#pragma once

#include "gui/RgbaColor.h"

struct ModEditorColours {
    RgbaColor displayText;  // the frequency display's text
    RgbaColor displayFill;  // the frequency display's fill and edge
    RgbaColor faderBar;     // the bar under the three faders' handles
};

inline constexpr ModEditorColours kTremoloEditorColours{{138, 118, 118, 0}, {37, 37, 37, 0}, {100, 80, 80, 0}};
inline constexpr ModEditorColours kPannerEditorColours{{95, 135, 151, 0}, {37, 37, 37, 0}, {90, 87, 144, 0}};
