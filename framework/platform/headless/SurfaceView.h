// A device context on a surface that outlives it, as a window's device context is on
// the window's pixels: every call goes to the target, and the state a context may have
// left (clip, mix mode, text background) starts afresh.
#pragma once

#include "gui/DrawingSurface.h"

// Holds only a reference, so the target must outlive the view. Whatever drawing state is set
// through the view stays on the target after the view is gone. Only clip, mix mode and background
// opacity are reset, and only when the next view is constructed.
class SurfaceView final : public DrawingSurface {
public:
    SurfaceView(DrawingSurface& target, std::int32_t width, std::int32_t height);

    // Pen, brush, font and colours are not reset by the constructor, so these carry over from one
    // view to the next.
    void setPen(const PenSpec& pen) override { target_.setPen(pen); }
    bool setBrush(RgbaColor color) override { return target_.setBrush(color); }
    void setFont(const FontSpec& font) override { target_.setFont(font); }
    void setTextColor(RgbaColor color) override { target_.setTextColor(color); }
    RgbaColor textColor() const override { return target_.textColor(); }
    void setBackgroundColor(RgbaColor color) override { target_.setBackgroundColor(color); }
    RgbaColor backgroundColor() const override { return target_.backgroundColor(); }
    void setBackgroundOpaque(bool opaque) override { target_.setBackgroundOpaque(opaque); }
    void setMixMode(MixMode mode) override { target_.setMixMode(mode); }
    // A clip set here outlives the view; the next view's constructor replaces it with the full
    // width and height.
    void setClipRect(const ViewRect& rect) override { target_.setClipRect(rect); }
    void moveTo(ViewPoint point) override { target_.moveTo(point); }
    void lineTo(ViewPoint point) override { target_.lineTo(point); }
    void polyline(const ViewPoint* points, int count) override { target_.polyline(points, count); }
    void arc(const ViewRect& box, ViewPoint start, ViewPoint end) override { target_.arc(box, start, end); }
    void polygon(const ViewPoint* points, int count) override { target_.polygon(points, count); }
    void ellipse(const ViewRect& box) override { target_.ellipse(box); }
    void pie(const ViewRect& box, ViewPoint start, ViewPoint end) override { target_.pie(box, start, end); }
    void fillRect(const ViewRect& rect) override { target_.fillRect(rect); }
    void setPixel(ViewPoint point, RgbaColor color) override { target_.setPixel(point, color); }
    RgbaColor pixel(ViewPoint point) const override { return target_.pixel(point); }
    void floodFill(ViewPoint point) override { target_.floodFill(point); }
    void drawText(const std::string& text, const ViewRect& rect, TextAlign align) override
    {
        target_.drawText(text, rect, align);
    }
    // Measures with the target's current font, which may have been set through an earlier view.
    std::int32_t textWidth(const std::string& text) override { return target_.textWidth(text); }
    // Made by the target, so the new surface is of the target's backend and can be blitted back
    // through this view.
    std::unique_ptr<DrawingSurface> createMemorySurface(std::int32_t width, std::int32_t height,
                                                       bool monochrome) override
    {
        return target_.createMemorySurface(width, height, monochrome);
    }
    std::unique_ptr<DrawingSurface> selectBitmap(const PlatformBitmap& bitmap) override
    {
        return target_.selectBitmap(bitmap);
    }
    // Out of line because a source that is itself a SurfaceView has to be replaced by its target
    // first.
    void blit(const ViewRect& dest, DrawingSurface& source, ViewPoint sourceTopLeft, BlitOp op) override;
    bool transparentBlit(const ViewRect& dest, DrawingSurface& source, ViewPoint sourceTopLeft,
                         RgbaColor key) override;
    bool alphaBlend(const ViewRect& dest, DrawingSurface& source, ViewPoint sourceTopLeft,
                    std::uint8_t opacity) override;

    // What the blits use to unwrap a view passed to them as the source.
    DrawingSurface& target() const { return target_; }

private:
    // A reference member, so copy assignment is implicitly deleted and the view cannot be pointed
    // at another surface.
    DrawingSurface& target_;
};
