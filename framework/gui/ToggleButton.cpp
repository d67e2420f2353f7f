/*
 * Draws one of two vertically stacked frames of its skin according to value_, and on a left press
 * flips value_ between 0 and 1, runs serviceIdle and informs the listener.
 */
#include "ToggleButton.h"

#include "ButtonState.h"
#include "ControlListener.h"
#include "PaintContext.h"
#include "SkinBitmap.h"

ToggleButton::ToggleButton(const ViewRect& bounds, ControlListener* listener, std::int32_t tag, SkinBitmap* skin)
    : ControlBase(bounds, listener, tag, skin)
{
}

void ToggleButton::paint(PaintContext* context)
{
    // The lower frame starts half the skin's height down: a 40-pixel-high skin gives an offset of
    // 20.
    const std::int32_t frameOffset = value_ != 0.0f && skin_ ? skin_->pixelHeight() / 2 : 0;
    if (skin_ && context) {
        if (transparent_)
            skin_->blitKeyed(*context, bounds_, {0, frameOffset});
        else
            skin_->blit(*context, bounds_, {0, frameOffset});
    }
    markDirty(false);
}

void ToggleButton::handlePress(PaintContext* context, ViewPoint)
{
    if (!clickable_ || !context || (context->buttonState() & LeftButton) == 0)
        return;
    // The value truncated towards zero decides; a value beyond the int range counts as on.
    const bool on = !(value_ > -1.0f && value_ < 1.0f);
    // For example 0.5 truncates to 0 and becomes 1, while -1 becomes 0.
    value_ = on ? 0.0f : 1.0f;
    serviceIdle();
    if (listener_)
        listener_->controlChanged(context, this);
}
