// A drawing context for one event: the toolkit's drawing rules on a device context of
// the platform (a window's, or a memory bitmap's for OffscreenPaintContext). Made by the
// frame for each paint, press, immediate repaint and wheel turn, and dropped after it.
// Without a surface every drawing call does nothing.
#pragma once

#include "DrawingSurface.h"
#include "RgbaColor.h"
#include "ViewRect.h"

#include <cstdint>

class EditorFrame;
class FrameWindow;

class PaintContext {
public:
    // Pen white, brush black, text white; pen width 1, solid, copy mode. The clip area
    // recorded is the frame's bounds, or (0, 0, 1000, 1000) without a frame.
    PaintContext(EditorFrame* frame, DrawingSurface* surface, FrameWindow* window);
    PaintContext(const PaintContext&) = delete;
    PaintContext& operator=(const PaintContext&) = delete;
    virtual ~PaintContext();

    void setPenColor(RgbaColor color);
    void setPenWidth(std::int32_t width);
    // 1 dotted, anything else solid.
    void setPenStyle(std::int32_t style);
    // Also the background colour of opaque text.
    void setBrushColor(RgbaColor color);
    void setTextColor(RgbaColor color);
    // 1 merge (OR), 2 not-xor, anything else copy.
    void setRasterMode(std::int32_t mode);
    void setClipArea(const ViewRect& area);
    void resetClipArea();

    void movePenTo(ViewPoint point);
    // The end point is left out.
    void drawLineTo(ViewPoint point);
    void drawPolyline(const ViewPoint* points, std::int32_t count);
    void fillPolygonShape(const ViewPoint* points, std::int32_t count);
    // The closed rectangle: one pixel more to the right and below than the half-open one.
    void outlineRect(const ViewRect& r);
    // (l + 1, t + 1, r, b): meets outlineRect of the same rectangle without overlap.
    void fillRectangle(const ViewRect& r);
    void outlineOval(const ViewRect& r);
    void fillOval(const ViewRect& r);
    void outlineArc(const ViewRect& r, ViewPoint start, ViewPoint end);
    void fillPie(const ViewRect& r, ViewPoint start, ViewPoint end);
    void setPixelColor(ViewPoint point, RgbaColor color);
    RgbaColor pixelColor(ViewPoint point) const;
    void floodFillFrom(ViewPoint point);

    // Font id 0..7 (others 0), size 0 for the id's default; style 1 bold (font 0 is always
    // bold), 2 italic, 4 underlined.
    void selectFont(std::int32_t fontId, std::int32_t size = 0, std::int32_t style = 0);
    std::int32_t textWidth(const char* text);
    // One line, vertically centred; alignment 1 centre, 2 right, else left one pixel in.
    void drawText(const char* text, const ViewRect& r, bool opaque = false, std::int32_t alignment = 0);

    // ButtonState bits now.
    int buttonState() const;
    // The pointer now, in window pixels.
    void cursorInWindow(ViewPoint& point) const;

    DrawingSurface* surface() const { return surface_; }
    EditorFrame* frame() const { return frame_; }
    ViewPoint windowOrigin() const { return windowOrigin_; }
    std::int32_t fontId() const { return fontId_; }
    std::int32_t fontSize() const { return fontSize_; }
    RgbaColor penColor() const { return penColor_; }
    RgbaColor brushColor() const { return brushColor_; }
    RgbaColor textColor() const { return textColor_; }
    std::int32_t penWidth() const { return penWidth_; }
    std::int32_t penStyle() const { return penStyle_; }
    std::int32_t rasterMode() const { return rasterMode_; }
    const ViewRect& clipArea() const { return clipArea_; }

protected:
    // For OffscreenPaintContext, which makes its surface after the base is built.
    void attachSurface(DrawingSurface* surface);
    void setClipAreaRecord(const ViewRect& area) { clipArea_ = area; }
    ViewRect frameArea() const;

private:
    void applyPen();
    void withNullPen(void (DrawingSurface::*draw)(const ViewRect&), const ViewRect& box);

    ViewPoint windowOrigin_;
    DrawingSurface* surface_ = nullptr;
    FrameWindow* window_ = nullptr;
    EditorFrame* frame_ = nullptr;
    std::int32_t fontSize_ = 0;
    std::int32_t fontId_ = -1;  // unset before the first selectFont
    RgbaColor textColor_;
    std::int32_t penWidth_ = 1;
    RgbaColor penColor_;
    RgbaColor brushColor_;
    std::int32_t penStyle_ = 0;
    std::int32_t rasterMode_ = 0;
    ViewRect clipArea_;
};
