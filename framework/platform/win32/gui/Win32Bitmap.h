// A bitmap resource of the plug-in library, as a GDI bitmap.
#pragma once

#include "gui/PlatformBitmap.h"

#include <windows.h>

#include <memory>

class Win32Bitmap : public PlatformBitmap {
public:
    // The resource of that ID (its low 16 bits) in the library; null when there is none.
    static std::unique_ptr<Win32Bitmap> load(std::int32_t resourceId);
    ~Win32Bitmap() override;
    Win32Bitmap(const Win32Bitmap&) = delete;
    Win32Bitmap& operator=(const Win32Bitmap&) = delete;

    std::int32_t width() const override { return width_; }
    std::int32_t height() const override { return height_; }
    HBITMAP handle() const { return bitmap_; }

private:
    explicit Win32Bitmap(HBITMAP bitmap);

    HBITMAP bitmap_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};
