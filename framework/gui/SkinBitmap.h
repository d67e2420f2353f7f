// A bitmap from the plug-in library's resources, shared by reference counting and drawn
// plain, colour-keyed or blended.
#pragma once

#include "PlatformBitmap.h"
#include "RgbaColor.h"
#include "ViewRect.h"

#include <cstdint>
#include <memory>

class PaintContext;

class SkinBitmap {
public:
    // Loads the resource; one that does not load leaves a 0 x 0 bitmap that draws nothing.
    // The creator holds the first reference.
    explicit SkinBitmap(std::int32_t resourceId);
    SkinBitmap(const SkinBitmap&) = delete;
    SkinBitmap& operator=(const SkinBitmap&) = delete;

    std::int32_t resourceId() const { return resourceId_; }
    std::int32_t pixelWidth() const { return width_; }
    std::int32_t pixelHeight() const { return height_; }
    bool hasPixels() const { return bitmap_ != nullptr; }
    void setKeyColor(RgbaColor color) { keyColor_ = color; }
    RgbaColor keyColor() const { return keyColor_; }

    void retain() { ++refCount_; }
    // Deletes the bitmap when the last reference goes; nothing once the count is 0.
    void release();
    std::int32_t refCount() const { return refCount_; }

    // dest gives position and size; sourceTopLeft the same-sized area in the bitmap.
    void blit(PaintContext& context, const ViewRect& dest, ViewPoint sourceTopLeft) const;
    // Leaves out the pixels equal to the key colour.
    void blitKeyed(PaintContext& context, const ViewRect& dest, ViewPoint sourceTopLeft) const;
    // Mixed with the destination at a constant opacity (0 transparent, 255 opaque).
    void blitBlended(PaintContext& context, const ViewRect& dest, ViewPoint sourceTopLeft,
                     std::uint8_t opacity) const;

private:
    ~SkinBitmap();

    std::int32_t resourceId_;
    std::int32_t refCount_ = 1;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    RgbaColor keyColor_ = DefaultKeyColor;
    std::unique_ptr<PlatformBitmap> bitmap_;
};
