// A paint context over its own memory bitmap, for controls that compose their picture
// and copy it to the window in one block.
#pragma once

#include "PaintContext.h"

#include <memory>

class OffscreenPaintContext : public PaintContext {
public:
    // A width x height bitmap compatible with the frame window's, filled with the
    // background colour. Without a frame window there is no bitmap and drawing does nothing.
    OffscreenPaintContext(EditorFrame* frame, std::int32_t width, std::int32_t height, RgbaColor background);
    ~OffscreenPaintContext() override;

    // Copies a block of dest's size from sourceTopLeft of this bitmap to dest's top-left
    // in the target context, opaque.
    void blitTo(PaintContext& target, const ViewRect& dest, ViewPoint sourceTopLeft);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    RgbaColor background() const { return background_; }

private:
    std::int32_t height_;
    std::int32_t width_;
    RgbaColor background_;
    std::unique_ptr<DrawingSurface> memory_;
};
