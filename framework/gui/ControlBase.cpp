/*
 * Holds a control's value, bounds, skin and click timing. The constructor retains the skin and
 * takes the platform's double-click time, raised to at least 250, and the destructor releases the
 * skin. needsRepaint compares value_ with previousValue_, which markDirty moves off or onto the
 * value, alongside the dirty flag. Most accessors store or return a field unchanged, while
 * clampValue pulls the value into its bounds and detectDoubleClick times clicks by the owner
 * frame's tick count.
 */
#include "ControlBase.h"

#include "EditorFrame.h"
#include "GuiPlatform.h"
#include "SkinBitmap.h"

namespace {

// Shorter system settings would make a double click too hard to give.
constexpr std::int32_t kShortestDoubleClick = 250;

}  // namespace

ControlBase::ControlBase(const ViewRect& bounds, ControlListener* listener, std::int32_t tag, SkinBitmap* skin)
    : ViewBase(bounds), listener_(listener), tag_(tag), skin_(skin)
{
    if (skin_)
        skin_->retain();
    const auto system = static_cast<std::int32_t>(guiPlatform().doubleClickTime());
    // A system time of 200 becomes 250; 400 is kept.
    doubleClickInterval_ = system < kShortestDoubleClick ? kShortestDoubleClick : system;
}

ControlBase::~ControlBase()
{
    if (skin_)
        skin_->release();
}

bool ControlBase::needsRepaint() const
{
    return previousValue_ != value_ || dirty_;
}

void ControlBase::markDirty(bool dirty)
{
    dirty_ = dirty;
    // Dirty forces a repaint by giving the previous value something other than the value: -1, or 0
    // when the value is itself -1. Clean records the value as painted.
    if (dirty)
        previousValue_ = value_ == -1.0f ? 0.0f : -1.0f;
    else
        previousValue_ = value_;
}

void ControlBase::serviceIdle()
{
    if (ownerFrame_)
        ownerFrame_->serviceIdle();
}

void ControlBase::assignValue(float value)
{
    value_ = value;
}

float ControlBase::currentValue() const
{
    return value_;
}

void ControlBase::setLowerBound(float bound)
{
    lowerBound_ = bound;
}

float ControlBase::lowerBound() const
{
    return lowerBound_;
}

void ControlBase::setUpperBound(float bound)
{
    upperBound_ = bound;
}

float ControlBase::upperBound() const
{
    return upperBound_;
}

void ControlBase::setPreviousValue(float value)
{
    previousValue_ = value;
}

float ControlBase::previousValue() const
{
    return previousValue_;
}

void ControlBase::setResetValue(float value)
{
    resetValue_ = value;
}

float ControlBase::resetValue() const
{
    return resetValue_;
}

void ControlBase::setTagId(std::int32_t tag)
{
    tag_ = tag;
}

void ControlBase::setSkin(SkinBitmap* skin)
{
    // The new one first, so that setting the same skin again is safe.
    if (skin)
        skin->retain();
    if (skin_)
        skin_->release();
    skin_ = skin;
}

SkinBitmap* ControlBase::skin() const
{
    return skin_;
}

void ControlBase::setSkinOrigin(ViewPoint origin)
{
    skinOrigin_ = origin;
}

void ControlBase::resetSkinOrigin()
{
    skinOrigin_ = {bounds_.left, bounds_.top};
}

void ControlBase::setWheelStep(float step)
{
    wheelStep_ = step;
}

float ControlBase::wheelStep() const
{
    return wheelStep_;
}

void ControlBase::clampValue()
{
    // A value that is no number (a drag over no travel, say) goes to the lower bound.
    if (value_ != value_)
        value_ = lowerBound_;
    else if (value_ > upperBound_)
        value_ = upperBound_;
    else if (value_ < lowerBound_)
        value_ = lowerBound_;
}

bool ControlBase::detectDoubleClick()
{
    const auto now = static_cast<std::int32_t>(ownerFrame_ ? ownerFrame_->tickCount() : 0);
    // lastClickTime_ starts at -1 and is 0 after a detected pair, so a first click, or a third
    // right after a pair, starts a new interval. With no frame, now is 0 and no pair is ever
    // found. With an interval of 250, clicks at 1000 and 1200 pair, since 1200 < 1250.
    if (lastClickTime_ > 0 && now < lastClickTime_ + doubleClickInterval_) {
        lastClickTime_ = 0;
        return true;
    }
    lastClickTime_ = now;
    return false;
}
