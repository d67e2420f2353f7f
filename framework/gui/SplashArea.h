// A small hot spot that opens a large picture over the editor and closes it on the next
// click inside the picture. While open it is the frame's modal child.
#pragma once

#include "ControlBase.h"

class SplashArea : public ControlBase {
public:
    // The skin's block at skinOrigin is shown over shownArea.
    SplashArea(const ViewRect& hotSpot, ControlListener* listener, std::int32_t tag, SkinBitmap* skin,
               const ViewRect& shownArea, ViewPoint skinOrigin);

    void paint(PaintContext* context) override;
    void handlePress(PaintContext* context, ViewPoint point) override;
    // The closed bounds test, and the left button down.
    bool containsPoint(ViewPoint point, int buttons) const override;

    virtual void closeSplash();

    bool isOpen() const { return value_ != 0.0f; }

private:
    ViewRect shownArea_;
    ViewRect savedBounds_;
    ViewPoint splashOrigin_;
};
