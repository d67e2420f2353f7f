// A fader moving up and down.
#pragma once

#include "FaderControl.h"

// Only fixes the orientation; everything else comes from FaderControl.
class VerticalFader : public FaderControl {
public:
    // FaderVertical is OR-ed into the caller's style, so the fader is vertical even when the
    // caller leaves that bit out.
    VerticalFader(const ViewRect& bounds, ControlListener* listener, std::int32_t tag, std::int32_t minimumPosition,
                  std::int32_t maximumPosition, SkinBitmap* handleSkin, SkinBitmap* background,
                  ViewPoint backgroundOrigin, std::int32_t style)
        : FaderControl(bounds, listener, tag, minimumPosition, maximumPosition, handleSkin, background,
                       backgroundOrigin, style | FaderVertical)
    {
    }
};
