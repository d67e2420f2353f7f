/*
 * Opens and closes a splash picture. While closed, bounds_ is the small hot spot. A left press
 * makes the splash the frame's modal child, keeps the hot spot in savedBounds_, swaps bounds_ to
 * the shown area, sets the value to 1 and paints the skin block there. The next left press inside
 * puts the hot spot back, frees the modal slot and repaints the frame; closeSplash does the same
 * from outside. value_ is the open flag, so any non-zero value reads as open.
 */
#include "SplashArea.h"

#include "ButtonState.h"
#include "ControlListener.h"
#include "EditorFrame.h"
#include "PaintContext.h"
#include "SkinBitmap.h"

SplashArea::SplashArea(const ViewRect& hotSpot, ControlListener* listener, std::int32_t tag, SkinBitmap* skin,
                       const ViewRect& shownArea, ViewPoint skinOrigin)
    : ControlBase(hotSpot, listener, tag, skin), shownArea_(shownArea), splashOrigin_(skinOrigin)
{
}

// bounds_ is the shown area while open, so the closing click is tested against the picture and not
// the hot spot.
bool SplashArea::containsPoint(ViewPoint point, int buttons) const
{
    return ViewBase::containsPoint(point, buttons) && (buttons & LeftButton) != 0;
}

void SplashArea::paint(PaintContext* context)
{
    // A closed splash draws nothing, so the hot spot shows whatever lies beneath it.
    if (value_ != 0.0f && skin_ && context) {
        if (transparent_)
            skin_->blitKeyed(*context, shownArea_, splashOrigin_);
        else
            skin_->blit(*context, shownArea_, splashOrigin_);
    }
    markDirty(false);
}

void SplashArea::handlePress(PaintContext* context, ViewPoint)
{
    if (!clickable_ || !context || (context->buttonState() & LeftButton) == 0)
        return;
    if (value_ == 0.0f) {
        // Without a frame, or when setModalChild returns false, the splash stays closed and
        // nothing is marked dirty.
        if (!ownerFrame_ || !ownerFrame_->setModalChild(this))
            return;
        value_ = 1.0f;
        // Kept so that closing can restore the hot spot.
        savedBounds_ = bounds_;
        bounds_ = shownArea_;
        paint(context);
        if (listener_)
            listener_->controlChanged(context, this);
    } else {
        value_ = 0.0f;
        bounds_ = savedBounds_;
        if (ownerFrame_) {
            ownerFrame_->setModalChild(nullptr);
            // The whole frame repaints because the picture covered views outside the hot spot.
            ownerFrame_->paint(context);
        }
        if (listener_)
            listener_->controlChanged(context, this);
    }
    markDirty(true);
}

void SplashArea::closeSplash()
{
    markDirty(true);
    // A splash that never opened keeps its hot spot.
    if (value_ != 0.0f)
        bounds_ = savedBounds_;
    value_ = 0.0f;
    // The modal slot is cleared only when this splash holds it, so closing never frees another
    // view's slot.
    if (ownerFrame_ && ownerFrame_->modalChild() == this) {
        ownerFrame_->setModalChild(nullptr);
        ownerFrame_->paintNow(nullptr);
    }
}
