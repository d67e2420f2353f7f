// A fader: a handle bitmap moving over a piece of background along one axis, composed
// in its own offscreen bitmap and copied in one block. It is dragged with the mouse
// (fine with shift, reset with control), stepped with the arrow keys and the wheel.
#pragma once

#include "ControlBase.h"

#include <memory>

class OffscreenPaintContext;

// Style bits: orientation, and the end where the value is 0.
enum FaderStyle : std::int32_t {
    FaderHorizontal = 1,
    FaderVertical = 2,
    FaderOriginLeft = 8,
    FaderOriginRight = 16,
    FaderOriginTop = 32,
    FaderOriginBottom = 64,
};

class FaderControl : public ControlBase {
public:
    // minimumPosition and maximumPosition are window pixels on the fader's axis: the
    // travel of the handle's leading edge. The background skin's block at
    // backgroundOrigin lines up with the bounds.
    FaderControl(const ViewRect& bounds, ControlListener* listener, std::int32_t tag, std::int32_t minimumPosition,
                 std::int32_t maximumPosition, SkinBitmap* handleSkin, SkinBitmap* background,
                 ViewPoint backgroundOrigin, std::int32_t style);
    ~FaderControl() override;

    void paint(PaintContext* context) override;
    void handlePress(PaintContext* context, ViewPoint point) override;
    std::int32_t handleKeyPress(VstKeyCode* key) override;
    bool handleWheel(PaintContext* context, ViewPoint point, float distance) override;
    bool onRemoved(ViewBase* parent) override;
    bool onAdded(ViewBase* parent) override;

    virtual void setHandleTransparent(bool transparent);
    virtual void setJumpToClick(bool jump);
    virtual bool jumpsToClick() const;
    virtual void setHandleInset(ViewPoint inset);
    virtual void setHandleSkin(SkinBitmap* skin);
    virtual SkinBitmap* handleSkin() const;
    virtual void setFineFactor(float factor);
    virtual float fineFactor() const;

    std::int32_t style() const { return style_; }
    std::int32_t range() const { return range_; }
    std::int32_t spanStart() const { return spanStart_; }
    std::int32_t spanEnd() const { return spanEnd_; }
    // The handle's rectangle in the fader's own pixels, as paint draws it.
    ViewRect handleRect() const;

protected:
    // Background and handle into the offscreen; false while the fader has none.
    bool composeOffscreen();
    // The offscreen, copied to the bounds in one block.
    void showOffscreen(PaintContext& context);
    OffscreenPaintContext* offscreen() const { return offscreen_.get(); }

private:
    bool horizontal() const { return (style_ & FaderHorizontal) != 0; }
    // The value as a distance from the axis's start: 0 at the left or top.
    float axisValue() const;
    void notifyIfChanged(PaintContext* context);

    ViewPoint backgroundOrigin_;
    ViewPoint handleInset_;
    SkinBitmap* handleSkin_;
    std::unique_ptr<OffscreenPaintContext> offscreen_;
    std::int32_t handleWidth_ = 1;
    std::int32_t handleHeight_ = 1;
    std::int32_t range_;
    std::int32_t style_;
    std::int32_t spanStart_ = 0;
    std::int32_t spanEnd_ = 0;
    std::int32_t minimumOffset_;
    std::int32_t faderWidth_;
    std::int32_t faderHeight_;
    float fineFactor_ = 10.0f;
    bool handleTransparent_ = true;
    bool jumpToClick_ = true;
};
