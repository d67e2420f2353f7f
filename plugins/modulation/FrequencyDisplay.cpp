/*
 * A frequency readout that a left click switches: the click flips its sync state between 0 and 1
 * and then tells its listener.
 */
#include "FrequencyDisplay.h"

#include "gui/ButtonState.h"
#include "gui/ControlListener.h"
#include "gui/PaintContext.h"

FrequencyDisplay::FrequencyDisplay(const ViewRect& bounds, ControlListener* listener, SkinBitmap* skin,
                                   std::int32_t style)
    : ValueReadout(bounds, skin, style)
{
    listener_ = listener;
}

void FrequencyDisplay::handlePress(PaintContext* context, ViewPoint)
{
    if (!isClickable() || !context || (context->buttonState() & LeftButton) == 0)
        return;
    // Any state from 0.5 up counts as on, so 0.5 becomes 0 and 0.3 becomes 1.
    syncState_ = syncState_ >= 0.5f ? 0.0f : 1.0f;
    serviceIdle();
    if (listener_)
        listener_->controlChanged(context, this);
}

void FrequencyDisplay::setSyncState(float state)
{
    syncState_ = state;
}

float FrequencyDisplay::syncState() const
{
    return syncState_;
}
