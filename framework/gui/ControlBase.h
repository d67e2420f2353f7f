// A view with a float value, bounds for it, a tag, a listener and a skin. It needs a
// repaint when its value differs from the one it last painted, so assigning a value is
// enough for the next idle pass to show it.
#pragma once

#include "ViewBase.h"

class ControlListener;
class SkinBitmap;

class ControlBase : public ViewBase {
public:
    // Retains the skin (which may be null).
    ControlBase(const ViewRect& bounds, ControlListener* listener, std::int32_t tag, SkinBitmap* skin);
    ~ControlBase() override;

    void paint(PaintContext* context) override = 0;
    bool needsRepaint() const override;
    void markDirty(bool dirty) override;

    // Has the frame's editor run its rate-limited idle; used inside drag loops.
    virtual void serviceIdle();
    // Stores the value: no clamping, no notice, no repaint.
    virtual void assignValue(float value);
    virtual float currentValue() const;
    virtual void setLowerBound(float bound);
    virtual float lowerBound() const;
    virtual void setUpperBound(float bound);
    virtual float upperBound() const;
    virtual void setPreviousValue(float value);
    virtual float previousValue() const;
    virtual void setResetValue(float value);
    virtual float resetValue() const;
    virtual void setTagId(std::int32_t tag);
    virtual void setSkin(SkinBitmap* skin);
    virtual SkinBitmap* skin() const;
    virtual void setSkinOrigin(ViewPoint origin);
    // The origin becomes the bounds' top-left corner.
    virtual void resetSkinOrigin();
    virtual void setWheelStep(float step);
    virtual float wheelStep() const;
    virtual void clampValue();

    std::int32_t tagId() const { return tag_; }
    ControlListener* listener() const { return listener_; }
    ViewPoint skinOrigin() const { return skinOrigin_; }
    // True for the second of two clicks within the double-click interval.
    bool detectDoubleClick();

protected:
    ControlListener* listener_;
    std::int32_t tag_;
    float previousValue_ = 1.0f;
    float resetValue_ = 0.5f;
    float value_ = 0.0f;
    float lowerBound_ = 0.0f;
    float upperBound_ = 1.0f;
    float wheelStep_ = 0.1f;
    std::int32_t lastClickTime_ = -1;
    std::int32_t doubleClickInterval_;
    SkinBitmap* skin_;
    ViewPoint skinOrigin_;
};
