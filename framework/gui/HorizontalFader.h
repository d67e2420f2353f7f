// A fader moving left and right.
#pragma once

#include "FaderControl.h"

class HorizontalFader : public FaderControl {
public:
    // Adds FaderHorizontal to whatever style bits the caller passes, so the origin bits stay the
    // caller's; a FaderVertical bit passed in is kept as well.
    HorizontalFader(const ViewRect& bounds, ControlListener* listener, std::int32_t tag,
                    std::int32_t minimumPosition, std::int32_t maximumPosition, SkinBitmap* handleSkin,
                    SkinBitmap* background, ViewPoint backgroundOrigin, std::int32_t style)
        : FaderControl(bounds, listener, tag, minimumPosition, maximumPosition, handleSkin, background,
                       backgroundOrigin, style | FaderHorizontal)
    {
    }
};
