// The modulation editor's readout of the frequency parameter, in hertz or as a note
// value. A click switches between the two: it flips the sync state and tells the
// listener, which switches tempo sync.
#pragma once

#include "gui/ValueReadout.h"

class FrequencyDisplay final : public ValueReadout {
public:
    FrequencyDisplay(const ViewRect& bounds, ControlListener* listener, SkinBitmap* skin, std::int32_t style);

    void handlePress(PaintContext* context, ViewPoint point) override;

    // 0: hertz; 1: tempo sync (the tempo-sync parameter's value).
    virtual void setSyncState(float state);
    virtual float syncState() const;

private:
    float syncState_ = 0.0f;
};
