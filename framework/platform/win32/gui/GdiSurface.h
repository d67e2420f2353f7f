// The drawing surface over a GDI device context: a window's (released on destruction),
// a paint's (owned by the painter) or a memory one this surface made with its bitmap.
#pragma once

#include "gui/DrawingSurface.h"

#include <windows.h>

#include <memory>

class GdiSurface : public DrawingSurface {
public:
    // A device context someone else owns, such as BeginPaint's.
    explicit GdiSurface(HDC dc);
    ~GdiSurface() override;
    GdiSurface(const GdiSurface&) = delete;
    GdiSurface& operator=(const GdiSurface&) = delete;

    // The window's device context from GetDC, released with the surface; null when
    // there is none.
    static std::unique_ptr<GdiSurface> forWindow(HWND window);

    HDC handle() const { return dc_; }

    void setPen(const PenSpec& pen) override;
    bool setBrush(RgbaColor color) override;
    void setFont(const FontSpec& font) override;
    void setTextColor(RgbaColor color) override;
    RgbaColor textColor() const override;
    void setBackgroundColor(RgbaColor color) override;
    RgbaColor backgroundColor() const override;
    void setBackgroundOpaque(bool opaque) override;
    void setMixMode(MixMode mode) override;
    void setClipRect(const ViewRect& rect) override;

    void moveTo(ViewPoint point) override;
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
    // How the device context goes away with the surface.
    enum class Release { none, windowDc, memoryDc };

    GdiSurface(HDC dc, Release release, HWND window, HBITMAP ownedBitmap);
    void replacePen(HPEN pen, bool created);

    HDC dc_;
    Release release_;
    HWND window_ = nullptr;        // for ReleaseDC
    HBITMAP ownedBitmap_ = nullptr;  // a memory surface's own bitmap, deleted with it
    HGDIOBJ originalBitmap_ = nullptr;
    HGDIOBJ originalPen_;
    HGDIOBJ originalBrush_;
    HGDIOBJ originalFont_;
    HPEN createdPen_ = nullptr;
    HBRUSH createdBrush_ = nullptr;
    HFONT createdFont_ = nullptr;
};
