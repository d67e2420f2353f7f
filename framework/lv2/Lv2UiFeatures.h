// What an X11 user interface takes from the host's features: the window to open in
// (required), and the optional ways to tell the host the interface's size and when the
// user grabs and lets go of a control.
#pragma once

#include <lv2/core/lv2.h>
#include <lv2/ui/ui.h>

struct Lv2UiFeatures {
    void* parent = nullptr;
    const LV2UI_Resize* resize = nullptr;  // null unless its function is there too
    const LV2UI_Touch* touch = nullptr;    // likewise

    // Reads features (which may be null); parent stays null when the host offers none.
    static Lv2UiFeatures read(const LV2_Feature* const* features);
};
