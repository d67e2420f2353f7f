// What the toolkit draws on: a window's, a memory bitmap's or a monochrome mask's device
// context, with the drawing state and primitives of the Windows GDI. Every platform
// gives the same pixels for the same calls: GDI itself on Windows, the software raster
// elsewhere. PaintContext is the only caller; it turns the toolkit's drawing rules into
// these calls.
#pragma once

#include "RgbaColor.h"
#include "ViewRect.h"

#include <cstdint>
#include <memory>
#include <string>

class PlatformBitmap;

enum class PenStyle { solid, dot };

// A cosmetic pen of the style, width and colour; the null pen draws nothing.
struct PenSpec {
    bool null = false;
    PenStyle style = PenStyle::solid;
    std::int32_t width = 1;
    RgbaColor color;
};

// The binary raster operation of pen and brush drawing.
enum class MixMode {
    copyPen,    // the pen's colour
    mergePen,   // destination OR pen
    notXorPen,  // NOT (destination XOR pen)
};

// Block transfer operations: source copy, source XOR destination, source AND destination.
enum class BlitOp { copy, invert, and_ };

// A logical font: height is the character height in pixels as a negative number (a
// positive one means the cell height), weight 400 normal, 700 bold.
struct FontSpec {
    std::int32_t height = 0;
    std::int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    std::string face;
    bool decorative = false;  // default pitch, decorative family; else variable pitch, swiss family
};

// Horizontal placement of drawText; the text is always on one line, vertically
// centred, with no prefix characters.
enum class TextAlign { left, center, right };

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Drawing state. setBrush answers false, keeping the previous brush, when the brush
    // cannot be created.
    virtual void setPen(const PenSpec& pen) = 0;
    virtual bool setBrush(RgbaColor color) = 0;
    virtual void setFont(const FontSpec& font) = 0;
    virtual void setTextColor(RgbaColor color) = 0;
    virtual RgbaColor textColor() const = 0;
    virtual void setBackgroundColor(RgbaColor color) = 0;
    virtual RgbaColor backgroundColor() const = 0;
    // Text backgrounds: opaque fills the text's cell with the background colour.
    virtual void setBackgroundOpaque(bool opaque) = 0;
    virtual void setMixMode(MixMode mode) = 0;
    // Clips every later drawing to exactly this rectangle (half-open).
    virtual void setClipRect(const ViewRect& rect) = 0;

    // Pen lines: the end point is not drawn.
    virtual void moveTo(ViewPoint point) = 0;
    virtual void lineTo(ViewPoint point) = 0;
    virtual void polyline(const ViewPoint* points, int count) = 0;
    // The elliptic arc in the bounding box from the start point's radial to the end
    // point's, counter-clockwise; equal points draw the whole ellipse.
    virtual void arc(const ViewRect& box, ViewPoint start, ViewPoint end) = 0;

    // Shapes filled with the brush and outlined with the pen (select the null pen for a
    // fill alone).
    virtual void polygon(const ViewPoint* points, int count) = 0;
    virtual void ellipse(const ViewRect& box) = 0;
    virtual void pie(const ViewRect& box, ViewPoint start, ViewPoint end) = 0;
    // The half-open rectangle with the brush; no pen, no mix mode.
    virtual void fillRect(const ViewRect& rect) = 0;

    virtual void setPixel(ViewPoint point, RgbaColor color) = 0;
    // Alpha 0; black outside the surface.
    virtual RgbaColor pixel(ViewPoint point) const = 0;
    // Fills with the brush the connected area (4-neighbours) of the colour at the point.
    virtual void floodFill(ViewPoint point) = 0;

    // One line of text in the font and text colour, vertically centred in rect.
    virtual void drawText(const std::string& text, const ViewRect& rect, TextAlign align) = 0;
    virtual std::int32_t textWidth(const std::string& text) = 0;

    // A memory surface compatible with this one, with its own width x height bitmap;
    // monochrome gives a 1-bit mask. Null when it cannot be made.
    virtual std::unique_ptr<DrawingSurface> createMemorySurface(std::int32_t width, std::int32_t height,
                                                               bool monochrome) = 0;
    // A temporary memory surface with the bitmap selected into it, for blits from it.
    virtual std::unique_ptr<DrawingSurface> selectBitmap(const PlatformBitmap& bitmap) = 0;
    // A block of dest's size from source at sourceTopLeft to dest's top-left. A colour
    // source into a mask gives white where the source equals the source's background
    // colour and black elsewhere; a mask into colour gives this surface's background
    // colour for white and its text colour for black.
    virtual void blit(const ViewRect& dest, DrawingSurface& source, ViewPoint sourceTopLeft, BlitOp op) = 0;
    // The system's colour-keyed and blended block transfers; false when this system
    // lacks them (the caller then draws another way).
    virtual bool transparentBlit(const ViewRect& dest, DrawingSurface& source, ViewPoint sourceTopLeft,
                                 RgbaColor key) = 0;
    virtual bool alphaBlend(const ViewRect& dest, DrawingSurface& source, ViewPoint sourceTopLeft,
                            std::uint8_t opacity) = 0;
};
