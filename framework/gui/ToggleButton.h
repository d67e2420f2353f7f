// An on/off button: its skin holds two frames stacked vertically, the upper one shown
// while the value is 0, the lower one otherwise.
#pragma once

#include "ControlBase.h"

class ToggleButton : public ControlBase {
public:
    ToggleButton(const ViewRect& bounds, ControlListener* listener, std::int32_t tag, SkinBitmap* skin);

    void paint(PaintContext* context) override;
    // Flips the value (anything below 1 turns it on) and tells the listener; the
    // listener or the next idle repaints.
    void handlePress(PaintContext* context, ViewPoint point) override;
};
