/*
 * Keeps the pen, brush, text, font, raster and clip settings as fields and pushes each one to the
 * DrawingSurface when it changes, so the getters report them even without a surface. Filled shapes
 * switch to a null pen for the one call and then restore the recorded pen with applyPen. Pointer
 * and button queries go to guiPlatform().
 */
#include "PaintContext.h"

#include "ButtonState.h"
#include "EditorFrame.h"
#include "FontTable.h"
#include "FrameWindow.h"
#include "GuiPlatform.h"

PaintContext::PaintContext(EditorFrame* frame, DrawingSurface* surface, FrameWindow* window)
    : surface_(surface), window_(window), frame_(frame)
{
    // Only recorded; the surface's clip is not set until setClipArea.
    clipArea_ = frameArea();
    penColor_ = WhiteColor;
    brushColor_ = BlackColor;
    textColor_ = WhiteColor;
    if (surface_)
        surface_->setBackgroundOpaque(false);
    // The window origin is read once here, and cursorInWindow subtracts this value later.
    if (window_)
        windowOrigin_ = window_->screenOrigin();
    // Sends the default state to the surface so its pen, brush and text colour match the fields.
    if (surface_) {
        setPenColor(penColor_);
        setPenStyle(penStyle_);
        setBrushColor(brushColor_);
        setTextColor(textColor_);
    }
}

PaintContext::~PaintContext() = default;

void PaintContext::attachSurface(DrawingSurface* surface)
{
    surface_ = surface;
}

ViewRect PaintContext::frameArea() const
{
    if (!frame_)
        return {0, 0, 1000, 1000};
    ViewRect bounds;
    frame_->getBounds(bounds);
    return bounds;
}

void PaintContext::applyPen()
{
    if (!surface_)
        return;
    PenSpec pen;
    // Only style 1 is dotted; setPenStyle already stores 0 for anything else.
    pen.style = penStyle_ == 1 ? PenStyle::dot : PenStyle::solid;
    pen.width = penWidth_;
    pen.color = penColor_;
    surface_->setPen(pen);
}

void PaintContext::setPenColor(RgbaColor color)
{
    penColor_ = color;
    applyPen();
}

void PaintContext::setPenWidth(std::int32_t width)
{
    penWidth_ = width;
    applyPen();
}

void PaintContext::setPenStyle(std::int32_t style)
{
    penStyle_ = style == 1 ? 1 : 0;
    applyPen();
}

void PaintContext::setBrushColor(RgbaColor color)
{
    brushColor_ = color;
    if (!surface_)
        return;
    surface_->setBackgroundColor(color);
    surface_->setBrush(color);
}

void PaintContext::setTextColor(RgbaColor color)
{
    textColor_ = color;
    if (surface_)
        surface_->setTextColor(color);
}

void PaintContext::setRasterMode(std::int32_t mode)
{
    // An unchanged mode sends nothing to the surface; since the field starts at 0,
    // setRasterMode(0) on a fresh context does nothing.
    if (mode == rasterMode_)
        return;
    rasterMode_ = mode;
    if (surface_)
        surface_->setMixMode(mode == 1 ? MixMode::mergePen : mode == 2 ? MixMode::notXorPen : MixMode::copyPen);
}

void PaintContext::setClipArea(const ViewRect& area)
{
    clipArea_ = area;
    if (surface_)
        surface_->setClipRect(area);
}

void PaintContext::resetClipArea()
{
    setClipArea(frameArea());
}

void PaintContext::movePenTo(ViewPoint point)
{
    if (surface_)
        surface_->moveTo(point);
}

void PaintContext::drawLineTo(ViewPoint point)
{
    if (surface_)
        surface_->lineTo(point);
}

void PaintContext::drawPolyline(const ViewPoint* points, std::int32_t count)
{
    if (surface_ && points && count > 0)
        surface_->polyline(points, count);
}

void PaintContext::fillPolygonShape(const ViewPoint* points, std::int32_t count)
{
    if (!surface_ || !points || count <= 0)
        return;
    // A null pen so only the interior fills; applyPen then restores the recorded pen.
    PenSpec none;
    none.null = true;
    surface_->setPen(none);
    surface_->polygon(points, count);
    applyPen();
}

void PaintContext::outlineRect(const ViewRect& r)
{
    if (!surface_)
        return;
    surface_->moveTo({r.left, r.top});
    surface_->lineTo({r.right, r.top});
    surface_->lineTo({r.right, r.bottom});
    surface_->lineTo({r.left, r.bottom});
    surface_->lineTo({r.left, r.top});
}

void PaintContext::fillRectangle(const ViewRect& r)
{
    if (surface_)
        surface_->fillRect({r.left + 1, r.top + 1, r.right, r.bottom});
}

void PaintContext::outlineOval(const ViewRect& r)
{
    if (!surface_)
        return;
    // Start and end both at the top centre make the arc a full ellipse; right and bottom grow by
    // one so the closed rectangle is covered. Example: (0, 0, 10, 10) draws in (0, 0, 11, 11) from
    // (5, 0).
    const ViewPoint top{r.left + (r.right - r.left) / 2, r.top};
    surface_->arc({r.left, r.top, r.right + 1, r.bottom + 1}, top, top);
}

// Does not check surface_; each caller tests it first.
void PaintContext::withNullPen(void (DrawingSurface::*draw)(const ViewRect&), const ViewRect& box)
{
    PenSpec none;
    none.null = true;
    surface_->setPen(none);
    (surface_->*draw)(box);
    applyPen();
}

void PaintContext::fillOval(const ViewRect& r)
{
    // Shifted one pixel right and down on both sides, so its left and top match fillRectangle's
    // inset.
    if (surface_)
        withNullPen(&DrawingSurface::ellipse, {r.left + 1, r.top + 1, r.right + 1, r.bottom + 1});
}

void PaintContext::outlineArc(const ViewRect& r, ViewPoint start, ViewPoint end)
{
    if (surface_)
        surface_->arc({r.left, r.top, r.right + 1, r.bottom + 1}, start, end);
}

void PaintContext::fillPie(const ViewRect& r, ViewPoint start, ViewPoint end)
{
    if (!surface_)
        return;
    PenSpec none;
    none.null = true;
    surface_->setPen(none);
    // Inset at the top-left only, like fillRectangle.
    surface_->pie({r.left + 1, r.top + 1, r.right, r.bottom}, start, end);
    applyPen();
}

void PaintContext::setPixelColor(ViewPoint point, RgbaColor color)
{
    if (surface_)
        surface_->setPixel(point, color);
}

RgbaColor PaintContext::pixelColor(ViewPoint point) const
{
    if (!surface_)
        return BlackColor;
    RgbaColor color = surface_->pixel(point);
    // Alpha is always 0 in the result, whatever the surface returns.
    color.alpha = 0;
    return color;
}

void PaintContext::floodFillFrom(ViewPoint point)
{
    if (surface_)
        surface_->floodFill(point);
}

void PaintContext::selectFont(std::int32_t fontId, std::int32_t size, std::int32_t style)
{
    fontId_ = fonttable::validId(fontId);
    // Example: fontId 1 with size 0 gives 18 pixels; an id of 9 becomes 0 and gets 12 pixels.
    fontSize_ = size == 0 ? fonttable::kDefaultSize[fontId_] : size;
    if (!surface_)
        return;
    FontSpec font;
    font.height = -fontSize_;
    // Font 0 is bold whatever the style bit says.
    font.weight = (style & 1) != 0 || fontId_ == 0 ? 700 : 400;
    font.italic = (style & 2) != 0;
    font.underline = (style & 4) != 0;
    font.face = fonttable::kFace[fontId_];
    // Only the entry at index 7 is flagged decorative.
    font.decorative = fontId_ == fonttable::kSymbolFont;
    surface_->setFont(font);
}

std::int32_t PaintContext::textWidth(const char* text)
{
    return surface_ && text ? surface_->textWidth(text) : 0;
}

void PaintContext::drawText(const char* text, const ViewRect& r, bool opaque, std::int32_t alignment)
{
    if (!text || !surface_)
        return;
    // Opacity holds only for this call and is reset to transparent afterwards.
    surface_->setBackgroundOpaque(opaque);
    ViewRect box = r;
    TextAlign align = TextAlign::left;
    if (alignment == 1) {
        align = TextAlign::center;
    } else if (alignment == 2) {
        align = TextAlign::right;
    } else {
        // Left alignment starts one pixel inside the box.
        box.left += 1;
    }
    surface_->drawText(text, box, align);
    surface_->setBackgroundOpaque(false);
}

int PaintContext::buttonState() const
{
    return guiPlatform().buttonState();
}

void PaintContext::cursorInWindow(ViewPoint& point) const
{
    const ViewPoint screen = guiPlatform().cursorPosition();
    // Example: the pointer at (300, 200) with the origin recorded at (100, 50) gives (200, 150).
    point = {screen.x - windowOrigin_.x, screen.y - windowOrigin_.y};
}
