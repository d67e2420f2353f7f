// The drawing surface of the software raster: GDI's drawing state and primitives over a
// canvas (a window's pixels, a memory bitmap or a monochrome mask), giving GDI's pixels
// wherever its rules are known. A new surface has GDI's defaults: a black one-pixel pen,
// a white brush, black text on an opaque white background, the copy mix mode, the whole
// canvas as clip and the current position at (0, 0).
//
// Dotted pens of width 1 draw GDI's cosmetic dot: three pixels on, three off, with the
// gaps in the background colour while the background is opaque. Wider pens are solid,
// with round ends.
#pragma once

#include "Canvas.h"
#include "gui/DrawingSurface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PixelMask;

class RasterSurface : public DrawingSurface {
public:
    // Draws on pixels that someone else owns and keeps alive.
    explicit RasterSurface(Canvas& canvas);
    // Draws on its own pixels.
    explicit RasterSurface(Canvas&& canvas);

    Canvas& canvas() { return *canvas_; }
    const Canvas& canvas() const { return *canvas_; }

    void setPen(const PenSpec& pen) override { pen_ = pen; }
    bool setBrush(RgbaColor color) override;
    void setFont(const FontSpec& font) override { font_ = font; }
    void setTextColor(RgbaColor color) override { textColor_ = color; }
    RgbaColor textColor() const override { return textColor_; }
    void setBackgroundColor(RgbaColor color) override { backgroundColor_ = color; }
    RgbaColor backgroundColor() const override { return backgroundColor_; }
    void setBackgroundOpaque(bool opaque) override { opaque_ = opaque; }
    void setMixMode(MixMode mode) override { mixMode_ = mode; }
    void setClipRect(const ViewRect& rect) override;

    void moveTo(ViewPoint point) override { position_ = point; }
    void lineTo(ViewPoint point) override;
    void polyline(const ViewPoint* points, int count) override;
    void arc(const ViewRect& box, ViewPoint start, ViewPoint end) override;

    void polygon(const ViewPoint* points, int count) override;
    void ellipse(const ViewRect& box) override;
    void pie(const ViewRect& box, ViewPoint start, ViewPoint end) override;
    void fillRect(const ViewRect& rect) override;

    void setPixel(ViewPoint point, RgbaColor color) override;
    RgbaColor pixel(ViewPoint point) const override;
    void floodFill(ViewPoint point) override;

    void drawText(const std::string& text, const ViewRect& rect, TextAlign align) override;
    std::int32_t textWidth(const std::string& text) override;

    std::unique_ptr<DrawingSurface> createMemorySurface(std::int32_t width, std::int32_t height,
                                                       bool monochrome) override;
    std::unique_ptr<DrawingSurface> selectBitmap(const PlatformBitmap& bitmap) override;
    void blit(const ViewRect& dest, DrawingSurface& source, ViewPoint sourceTopLeft, BlitOp op) override;
    bool transparentBlit(const ViewRect& dest, DrawingSurface& source, ViewPoint sourceTopLeft,
                         RgbaColor key) override;
    bool alphaBlend(const ViewRect& dest, DrawingSurface& source, ViewPoint sourceTopLeft,
                    std::uint8_t opacity) override;

private:
    // Pen strokes: the segments of an open or closed path of points.
    void strokePath(const ViewPoint* points, int count, bool closed);
    // Pen pixels of a curve in drawing order; each pixel is painted once.
    void strokePixels(const std::vector<ViewPoint>& pixels);
    void paintMask(const PixelMask& mask, std::uint32_t color);
    void paintPixel(std::int32_t x, std::int32_t y, std::uint32_t color);
    void fillRun(std::int32_t y, std::int32_t left, std::int32_t right, std::uint32_t color, MixMode mode);
    std::uint32_t penColor() const;
    std::uint32_t brushColor() const;
    // The pen pixels' area: the clip.
    ViewRect penArea() const { return clip_; }

    std::unique_ptr<Canvas> owned_;
    Canvas* canvas_;
    PenSpec pen_;
    RgbaColor brush_ = WhiteColor;
    FontSpec font_;
    RgbaColor textColor_ = BlackColor;
    RgbaColor backgroundColor_ = WhiteColor;
    bool opaque_ = true;
    MixMode mixMode_ = MixMode::copyPen;
    ViewRect clip_;
    ViewPoint position_;
};
