/*
 * Implements DrawingSurface over a GDI device context. The constructor records the context's pen,
 * brush and font. Each setter creates an object, selects it and deletes the one it made before.
 * The destructor selects the originals back before deleting what it made. Release decides how the
 * context is let go: left to its owner, released from its window, or deleted along with its memory
 * bitmap. Blits work only between GdiSurface objects.
 */
#include "GdiSurface.h"

#include "SystemDrawingRoutines.h"
#include "Win32Bitmap.h"

#include <new>

namespace {

RECT toRect(const ViewRect& r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

// The points as GDI takes them: up to 30 on the stack, more on the heap. Empty when the
// heap has no room, and the caller then draws nothing.
class PointList {
public:
    // A count of 0 or less, or a failed heap allocation, leaves count at 0; 31 points or more go
    // to the heap.
    PointList(const ViewPoint* points, int count)
    {
        if (count <= 0)
            return;
        if (count > stackCount) {
            heap_.reset(new (std::nothrow) POINT[count]);
            if (!heap_)
                return;
            data_ = heap_.get();
        }
        for (int i = 0; i < count; ++i)
            data_[i] = POINT{points[i].x, points[i].y};
        count_ = count;
    }
    const POINT* data() const { return data_; }
    int count() const { return count_; }

private:
    static constexpr int stackCount = 30;
    POINT stack_[stackCount];
    std::unique_ptr<POINT[]> heap_;
    POINT* data_ = stack_;
    int count_ = 0;
};

// Only a GdiSurface has a context to copy from; any other surface gives null, and the blit is
// skipped.
HDC sourceDc(DrawingSurface& source)
{
    auto* gdi = dynamic_cast<GdiSurface*>(&source);
    return gdi ? gdi->handle() : nullptr;
}

}  // namespace

GdiSurface::GdiSurface(HDC dc) : GdiSurface(dc, Release::none, nullptr, nullptr) {}

// The originals are read before the bitmap is selected. originalBitmap_ keeps what the context
// held, so the destructor can put it back.
GdiSurface::GdiSurface(HDC dc, Release release, HWND window, HBITMAP selected)
    : dc_(dc),
      release_(release),
      window_(window),
      originalPen_(GetCurrentObject(dc, OBJ_PEN)),
      originalBrush_(GetCurrentObject(dc, OBJ_BRUSH)),
      originalFont_(GetCurrentObject(dc, OBJ_FONT))
{
    if (selected)
        originalBitmap_ = SelectObject(dc_, selected);
}

GdiSurface::~GdiSurface()
{
    // Created objects are deselected before they are deleted, since GDI does not delete an object
    // still selected into a context.
    SelectObject(dc_, originalPen_);
    SelectObject(dc_, originalBrush_);
    SelectObject(dc_, originalFont_);
    if (createdPen_)
        DeleteObject(createdPen_);
    if (createdBrush_)
        DeleteObject(createdBrush_);
    if (createdFont_)
        DeleteObject(createdFont_);
    switch (release_) {
    case Release::none:
        break;
    case Release::windowDc:
        ReleaseDC(window_, dc_);
        break;
    case Release::memoryDc:
        // The bitmap is deselected before deletion; a bitmap from selectBitmap is not owned and
        // survives.
        if (originalBitmap_)
            SelectObject(dc_, originalBitmap_);
        if (ownedBitmap_)
            DeleteObject(ownedBitmap_);
        DeleteDC(dc_);
        break;
    }
}

std::unique_ptr<GdiSurface> GdiSurface::forWindow(HWND window)
{
    HDC dc = GetDC(window);
    if (!dc)
        return nullptr;
    return std::unique_ptr<GdiSurface>(new GdiSurface(dc, Release::windowDc, window, nullptr));
}

void GdiSurface::replacePen(HPEN pen, bool created)
{
    // The new pen is selected before the old created one is deleted, so the deleted pen is never
    // in the context. Stock pens are passed as not created and are never deleted.
    SelectObject(dc_, pen);
    if (createdPen_)
        DeleteObject(createdPen_);
    createdPen_ = created ? pen : nullptr;
}

void GdiSurface::setPen(const PenSpec& pen)
{
    if (pen.null) {
        replacePen(static_cast<HPEN>(GetStockObject(NULL_PEN)), false);
        return;
    }
    // When CreatePen fails, the current pen stays.
    HPEN created = CreatePen(pen.style == PenStyle::dot ? PS_DOT : PS_SOLID, pen.width, pen.color.colorRef());
    if (created)
        replacePen(created, true);
}

bool GdiSurface::setBrush(RgbaColor color)
{
    HBRUSH brush = CreateSolidBrush(color.colorRef());
    // On failure the current brush stays, and false is returned.
    if (!brush)
        return false;
    SelectObject(dc_, brush);
    if (createdBrush_)
        DeleteObject(createdBrush_);
    createdBrush_ = brush;
    return true;
}

void GdiSurface::setFont(const FontSpec& font)
{
    const DWORD pitchAndFamily = font.decorative ? DEFAULT_PITCH | FF_DECORATIVE : VARIABLE_PITCH | FF_SWISS;
    // Width 0 lets GDI match the width to the height. Decorative faces get default pitch, others a
    // variable-pitch Swiss face. On failure the current font stays.
    HFONT created = CreateFontA(font.height, 0, 0, 0, font.weight, font.italic, font.underline, FALSE, ANSI_CHARSET,
                                OUT_STRING_PRECIS, CLIP_STROKE_PRECIS, DEFAULT_QUALITY, pitchAndFamily,
                                font.face.c_str());
    if (!created)
        return;
    SelectObject(dc_, created);
    if (createdFont_)
        DeleteObject(createdFont_);
    createdFont_ = created;
}

void GdiSurface::setTextColor(RgbaColor color)
{
    SetTextColor(dc_, color.colorRef());
}

RgbaColor GdiSurface::textColor() const
{
    return RgbaColor::fromColorRef(GetTextColor(dc_));
}

void GdiSurface::setBackgroundColor(RgbaColor color)
{
    SetBkColor(dc_, color.colorRef());
}

RgbaColor GdiSurface::backgroundColor() const
{
    return RgbaColor::fromColorRef(GetBkColor(dc_));
}

void GdiSurface::setBackgroundOpaque(bool opaque)
{
    SetBkMode(dc_, opaque ? OPAQUE : TRANSPARENT);
}

void GdiSurface::setMixMode(MixMode mode)
{
    // Any mode outside the three listed draws with R2_COPYPEN.
    int rop = R2_COPYPEN;
    switch (mode) {
    case MixMode::copyPen:
        rop = R2_COPYPEN;
        break;
    case MixMode::mergePen:
        rop = R2_MERGEPEN;
        break;
    case MixMode::notXorPen:
        rop = R2_NOTXORPEN;
        break;
    }
    SetROP2(dc_, rop);
}

void GdiSurface::setClipRect(const ViewRect& rect)
{
    HRGN region = CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
    SelectClipRgn(dc_, region);  // copies the region
    if (region)
        DeleteObject(region);
}

void GdiSurface::moveTo(ViewPoint point)
{
    MoveToEx(dc_, point.x, point.y, nullptr);
}

void GdiSurface::lineTo(ViewPoint point)
{
    LineTo(dc_, point.x, point.y);
}

void GdiSurface::polyline(const ViewPoint* points, int count)
{
    // Nothing is drawn when PointList ends up empty.
    PointList list(points, count);
    if (list.count())
        Polyline(dc_, list.data(), list.count());
}

void GdiSurface::arc(const ViewRect& box, ViewPoint start, ViewPoint end)
{
    Arc(dc_, box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
}

void GdiSurface::polygon(const ViewPoint* points, int count)
{
    PointList list(points, count);
    if (list.count())
        Polygon(dc_, list.data(), list.count());
}

void GdiSurface::ellipse(const ViewRect& box)
{
    Ellipse(dc_, box.left, box.top, box.right, box.bottom);
}

void GdiSurface::pie(const ViewRect& box, ViewPoint start, ViewPoint end)
{
    Pie(dc_, box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
}

void GdiSurface::fillRect(const ViewRect& rect)
{
    const RECT r = toRect(rect);
    // Fills with whichever brush is selected: the last one from setBrush, else the context's
    // original one.
    FillRect(dc_, &r, static_cast<HBRUSH>(GetCurrentObject(dc_, OBJ_BRUSH)));
}

void GdiSurface::setPixel(ViewPoint point, RgbaColor color)
{
    SetPixel(dc_, point.x, point.y, color.colorRef());
}

RgbaColor GdiSurface::pixel(ViewPoint point) const
{
    const COLORREF color = GetPixel(dc_, point.x, point.y);
    // GetPixel gives CLR_INVALID outside the clip region, and that reads as black.
    return color == CLR_INVALID ? BlackColor : RgbaColor::fromColorRef(color);
}

void GdiSurface::floodFill(ViewPoint point)
{
    // Fills, with the current brush, the area around point that has the colour found at point.
    ExtFloodFill(dc_, point.x, point.y, GetPixel(dc_, point.x, point.y), FLOODFILLSURFACE);
}

void GdiSurface::drawText(const std::string& text, const ViewRect& rect, TextAlign align)
{
    // One line, vertically centred in rect, with & shown as written rather than as an underline
    // prefix.
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    switch (align) {
    case TextAlign::left:
        format |= DT_LEFT;
        break;
    case TextAlign::center:
        format |= DT_CENTER;
        break;
    case TextAlign::right:
        format |= DT_RIGHT;
        break;
    }
    RECT r = toRect(rect);
    DrawTextA(dc_, text.c_str(), static_cast<int>(text.size()), &r, format);
}

std::int32_t GdiSurface::textWidth(const std::string& text)
{
    SIZE size{};
    // Measured with the selected font; 0 when GetTextExtentPoint32A fails.
    if (!GetTextExtentPoint32A(dc_, text.c_str(), static_cast<int>(text.size()), &size))
        return 0;
    return size.cx;
}

std::unique_ptr<DrawingSurface> GdiSurface::createMemorySurface(std::int32_t width, std::int32_t height,
                                                               bool monochrome)
{
    HDC memory = CreateCompatibleDC(dc_);
    if (!memory)
        return nullptr;
    // A monochrome request gives a 1-bit bitmap; otherwise the bitmap matches this context's
    // format. If it cannot be made, the memory context is deleted and null is returned.
    HBITMAP bitmap = monochrome ? CreateBitmap(width, height, 1, 1, nullptr)
                                : CreateCompatibleBitmap(dc_, width, height);
    if (!bitmap) {
        DeleteDC(memory);
        return nullptr;
    }
    std::unique_ptr<GdiSurface> surface(new GdiSurface(memory, Release::memoryDc, nullptr, bitmap));
    // Marks the bitmap as owned, so the new surface's destructor deletes it.
    surface->ownedBitmap_ = bitmap;
    return surface;
}

std::unique_ptr<DrawingSurface> GdiSurface::selectBitmap(const PlatformBitmap& bitmap)
{
    auto* win32 = dynamic_cast<const Win32Bitmap*>(&bitmap);
    if (!win32)
        return nullptr;
    HDC memory = CreateCompatibleDC(dc_);
    if (!memory)
        return nullptr;
    // The bitmap stays the Win32Bitmap's: the surface selects it and only deselects it when
    // destroyed.
    return std::unique_ptr<GdiSurface>(new GdiSurface(memory, Release::memoryDc, nullptr, win32->handle()));
}

void GdiSurface::blit(const ViewRect& dest, DrawingSurface& source, ViewPoint sourceTopLeft, BlitOp op)
{
    HDC from = sourceDc(source);
    if (!from)
        return;
    DWORD rop = SRCCOPY;
    switch (op) {
    case BlitOp::copy:
        rop = SRCCOPY;
        break;
    case BlitOp::invert:
        rop = SRCINVERT;
        break;
    case BlitOp::and_:
        rop = SRCAND;
        break;
    }
    // The source is copied at the destination's size, without scaling.
    BitBlt(dc_, dest.left, dest.top, dest.width(), dest.height(), from, sourceTopLeft.x, sourceTopLeft.y, rop);
}

bool GdiSurface::transparentBlit(const ViewRect& dest, DrawingSurface& source, ViewPoint sourceTopLeft,
                                 RgbaColor key)
{
    HDC from = sourceDc(source);
    // False when no transparentBltRoutine is available or the source is not a GdiSurface.
    if (!transparentBltRoutine || !from)
        return false;
    return transparentBltRoutine(dc_, dest.left, dest.top, dest.width(), dest.height(), from, sourceTopLeft.x,
                                 sourceTopLeft.y, dest.width(), dest.height(), key.colorRef()) != FALSE;
}

bool GdiSurface::alphaBlend(const ViewRect& dest, DrawingSurface& source, ViewPoint sourceTopLeft,
                            std::uint8_t opacity)
{
    HDC from = sourceDc(source);
    if (!alphaBlendRoutine || !from)
        return false;
    // AlphaFormat 0 ignores per-pixel alpha, so opacity applies evenly: 255 copies the source, and
    // 128 mixes about half of each.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, 0};
    return alphaBlendRoutine(dc_, dest.left, dest.top, dest.width(), dest.height(), from, sourceTopLeft.x,
                             sourceTopLeft.y, dest.width(), dest.height(), blend) != FALSE;
}
