// A vertical fader that also paints a bar of its own colour from under its handle down
// to its bottom edge, so the value reads as a filled column.
#pragma once

#include "gui/RgbaColor.h"
#include "gui/VerticalFader.h"

class ColouredFader final : public VerticalFader {
public:
    // The VerticalFader arguments, then the bar colour (its alpha is not used and kept 0).
    ColouredFader(const ViewRect& bounds, ControlListener* listener, std::int32_t tag, std::int32_t minimumPosition,
                  std::int32_t maximumPosition, SkinBitmap* handleSkin, SkinBitmap* background,
                  ViewPoint backgroundOrigin, std::int32_t style, RgbaColor barColor);
    ~ColouredFader() override;

    void paint(PaintContext* context) override;

    RgbaColor barColor() const { return barColor_; }

private:
    RgbaColor barColor_;
};
