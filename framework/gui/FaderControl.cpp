/*
 * Implements a bitmap fader: value_ from 0 to 1 places a handle over range_ pixels along one axis.
 * Each paint composes the background skin and the handle into an offscreen of the fader's size,
 * then copies it onto bounds_. That offscreen exists only between onAdded and onRemoved. A press
 * runs a loop that follows the pointer until the left button is released, with Shift for fine
 * movement and Ctrl-click for a reset. The wheel and arrow keys step by wheelStep_. The listener
 * hears of a change only when needsRepaint() is true after clampValue.
 */
#include "FaderControl.h"

#include "ButtonState.h"
#include "ControlListener.h"
#include "EditorFrame.h"
#include "OffscreenPaintContext.h"
#include "SkinBitmap.h"

#include <cmath>

namespace {

// Compared for equality, so Ctrl with the left button and nothing else resets.
constexpr int kResetButtons = LeftButton | ControlKey;

// range x v truncated towards zero, held to what an int pixel position can be.
std::int32_t truncatedPosition(std::int32_t range, float v)
{
    // The product is taken in double to avoid int overflow. Range 200 gives 100 for 0.5 and 199
    // for 0.999. NaN fails both bounds and gives 0.
    const double p = static_cast<double>(range) * static_cast<double>(v);
    if (!(p > -1e9 && p < 1e9))
        return p > 0 ? 1000000000 : (p < 0 ? -1000000000 : 0);
    return static_cast<std::int32_t>(p);
}

}  // namespace

// minimumOffset_ is the minimum position relative to the bounds' left (horizontal) or top. With
// top 50 and minimum 60 it is 10.
FaderControl::FaderControl(const ViewRect& bounds, ControlListener* listener, std::int32_t tag,
                           std::int32_t minimumPosition, std::int32_t maximumPosition, SkinBitmap* handleSkin,
                           SkinBitmap* background, ViewPoint backgroundOrigin, std::int32_t style)
    : ControlBase(bounds, listener, tag, background),
      backgroundOrigin_(backgroundOrigin),
      handleSkin_(handleSkin),
      range_(maximumPosition - minimumPosition),
      style_(style),
      minimumOffset_(minimumPosition - ((style & FaderHorizontal) != 0 ? bounds.left : bounds.top)),
      faderWidth_(bounds.width()),
      faderHeight_(bounds.height())
{
    if (handleSkin_) {
        handleSkin_->retain();
        handleWidth_ = handleSkin_->pixelWidth();
        handleHeight_ = handleSkin_->pixelHeight();
    }
    // Run after the handle size is known, because the span depends on it.
    setHandleInset({0, 0});
}

FaderControl::~FaderControl()
{
    if (handleSkin_)
        handleSkin_->release();
}

void FaderControl::setHandleTransparent(bool transparent)
{
    handleTransparent_ = transparent;
}

void FaderControl::setJumpToClick(bool jump)
{
    jumpToClick_ = jump;
}

bool FaderControl::jumpsToClick() const
{
    return jumpToClick_;
}

void FaderControl::setHandleInset(ViewPoint inset)
{
    handleInset_ = inset;
    // The span covers all the handle's positions. Offset 10, inset y 2, range 100 and handle
    // height 20 give 12 to 132.
    spanStart_ = (horizontal() ? inset.x : inset.y) + minimumOffset_;
    spanEnd_ = spanStart_ + range_ + (horizontal() ? handleWidth_ : handleHeight_);
}

void FaderControl::setHandleSkin(SkinBitmap* skin)
{
    if (skin)
        skin->retain();
    if (handleSkin_)
        handleSkin_->release();
    handleSkin_ = skin;
    if (skin) {
        handleWidth_ = skin->pixelWidth();
        handleHeight_ = skin->pixelHeight();
    }
}

SkinBitmap* FaderControl::handleSkin() const
{
    return handleSkin_;
}

void FaderControl::setFineFactor(float factor)
{
    fineFactor_ = factor;
}

float FaderControl::fineFactor() const
{
    return fineFactor_;
}

bool FaderControl::onAdded(ViewBase*)
{
    // The offscreen is the fader's size, filled black, and made for the owner frame set by
    // addChild.
    offscreen_ = std::make_unique<OffscreenPaintContext>(ownerFrame_, faderWidth_, faderHeight_, BlackColor);
    return true;
}

bool FaderControl::onRemoved(ViewBase*)
{
    offscreen_.reset();
    return true;
}

float FaderControl::axisValue() const
{
    // With an origin-left or origin-top flag the value is used as is. Otherwise it is inverted, so
    // value 1 draws at position 0.
    return (style_ & (FaderOriginLeft | FaderOriginTop)) != 0 ? value_ : 1.0f - value_;
}

ViewRect FaderControl::handleRect() const
{
    // This rectangle is in offscreen coordinates and clamped into the span. Range 100, value 0.5
    // and inset y 2 give top 52, and a 20-pixel handle gives bottom 72.
    const std::int32_t p = truncatedPosition(range_, axisValue());
    ViewRect r;
    if (horizontal()) {
        r.top = handleInset_.y;
        r.bottom = r.top + handleHeight_;
        r.left = p + handleInset_.x;
        if (r.left < spanStart_)
            r.left = spanStart_;
        r.right = r.left + handleWidth_;
        if (r.right > spanEnd_)
            r.right = spanEnd_;
    } else {
        r.left = handleInset_.x;
        r.right = r.left + handleWidth_;
        r.top = p + handleInset_.y;
        if (r.top < spanStart_)
            r.top = spanStart_;
        r.bottom = r.top + handleHeight_;
        if (r.bottom > spanEnd_)
            r.bottom = spanEnd_;
    }
    return r;
}

bool FaderControl::composeOffscreen()
{
    if (!offscreen_)
        return false;
    const ViewRect whole{0, 0, faderWidth_, faderHeight_};
    // transparent_ chooses the keyed blit, so the skin's key colour is left out.
    if (skin_) {
        if (transparent_)
            skin_->blitKeyed(*offscreen_, whole, backgroundOrigin_);
        else
            skin_->blit(*offscreen_, whole, backgroundOrigin_);
    }
    if (handleSkin_) {
        const ViewRect handle = handleRect();
        if (handleTransparent_)
            handleSkin_->blitKeyed(*offscreen_, handle, {0, 0});
        else
            handleSkin_->blit(*offscreen_, handle, {0, 0});
    }
    return true;
}

void FaderControl::showOffscreen(PaintContext& context)
{
    // The offscreen is drawn at the fader's bounds in the frame.
    if (offscreen_)
        offscreen_->blitTo(context, bounds_, {0, 0});
}

void FaderControl::paint(PaintContext* context)
{
    if (context && composeOffscreen())
        showOffscreen(*context);
    // Cleared even without a context, so the control does not stay dirty for the next refresh.
    markDirty(false);
}

void FaderControl::notifyIfChanged(PaintContext* context)
{
    if (needsRepaint() && listener_)
        listener_->controlChanged(context, this);
}

void FaderControl::handlePress(PaintContext* context, ViewPoint point)
{
    // A context is needed to poll the buttons during the drag loop.
    if (!clickable_ || !context)
        return;
    int buttons = context->buttonState();
    // A reset changes the value without a begin or end edit.
    if (buttons == kResetButtons) {
        value_ = resetValue_;
        notifyIfChanged(context);
        return;
    }
    if ((buttons & LeftButton) == 0)
        return;

    const bool across = horizontal();
    // Where the handle's travel starts in frame coordinates, from the bounds and inset only.
    const std::int32_t start = across ? bounds_.left + handleInset_.x : bounds_.top + handleInset_.y;
    const std::int32_t handleSize = across ? handleWidth_ : handleHeight_;
    std::int32_t grab;
    if (jumpToClick_) {
        // The pointer drives the handle's centre. Start 100 and handle 20 give grab 109, and the
        // pointer at 159 with range 100 gives 0.5.
        grab = start + handleSize / 2 - 1;
    } else {
        // The handle does not jump: the press must be on it, and keeps its offset.
        const std::int32_t position = truncatedPosition(range_, axisValue()) + start;
        ViewRect handle;
        if (across)
            handle = {position, bounds_.top + handleInset_.y, position + handleWidth_,
                      bounds_.top + handleInset_.y + handleHeight_};
        else
            handle = {bounds_.left + handleInset_.x, position, bounds_.left + handleInset_.x + handleWidth_,
                      position + handleHeight_};
        // The test includes the right and bottom edges.
        if (point.x < handle.left || point.x > handle.right || point.y < handle.top || point.y > handle.bottom)
            return;
        // Keeps the press's offset into the handle. Start 100 and value 0.5 put the handle at 150,
        // a press at 155 gives grab 105, and (155 - 105) / 100 leaves 0.5.
        grab = start + ((across ? point.x : point.y) - position);
    }

    float anchor = value_;
    int lastButtons = buttons;
    if (ownerFrame_) {
        ownerFrame_->beginParameterEdit(tag_);
        // Keys now go to this fader first, and the previous focus child loses focus.
        ownerFrame_->setFocusChild(this);
    }
    // A fader with no travel moves a whole unit per pixel rather than dividing by zero.
    const float travel = range_ != 0 ? static_cast<float>(range_) : 1.0f;
    ViewPoint pointer = point;
    // Polls until the left button is up. Each pass re-reads the pointer and runs serviceIdle, so
    // the frame repaints during the drag.
    while (((buttons = context->buttonState()) & LeftButton) != 0) {
        const bool fine = (buttons & ShiftKey) != 0;
        // Without Shift the anchor follows the value. Pressing Shift, or any button change while
        // it is held, fixes the anchor at the current value.
        if (buttons != lastButtons && fine) {
            lastButtons = buttons;
            anchor = value_;
        } else if (!fine) {
            anchor = value_;
        }
        value_ = static_cast<float>((across ? pointer.x : pointer.y) - grab) / travel;
        if ((style_ & (FaderOriginRight | FaderOriginBottom)) != 0)
            value_ = 1.0f - value_;
        // Movement from the anchor shrinks by the factor. Anchor 0.5, raw 0.7 and factor 10 give
        // 0.52.
        if (fine && fineFactor_ != 0.0f)
            value_ = anchor + (value_ - anchor) / fineFactor_;
        clampValue();
        notifyIfChanged(context);
        // The first pass uses the press point and later passes the polled cursor.
        context->cursorInWindow(pointer);
        serviceIdle();
    }
    if (ownerFrame_)
        ownerFrame_->endParameterEdit(tag_);
}

bool FaderControl::handleWheel(PaintContext* context, ViewPoint, float distance)
{
    if (!clickable_)
        return false;
    const int buttons = context ? context->buttonState() : 0;
    // Step 0.1 and distance 1 give 0.1, or 0.01 with Shift.
    float change = wheelStep_ * distance;
    if ((buttons & ShiftKey) != 0)
        change /= 10.0f;
    value_ += change;
    clampValue();
    notifyIfChanged(context);
    return true;
}

std::int32_t FaderControl::handleKeyPress(VstKeyCode* key)
{
    // Other keys answer -1, so the frame offers them to the next view.
    if (!key || key->virt < 11 || key->virt > 14)
        return -1;
    // Left (11) and down (14) lower the value; up (12) and right (13) raise it.
    const float direction = key->virt == 11 || key->virt == 14 ? -1.0f : 1.0f;
    float change = wheelStep_ * direction;
    // With the lowest modifier bit set, the step is a tenth.
    if ((key->modifier & 1) != 0)
        change /= 10.0f;
    value_ += change;
    clampValue();
    // No context here, so the listener leaves the painting to the next idle.
    notifyIfChanged(nullptr);
    return 1;
}
