// A bitmap as the raster holds it: a canvas, shared with the surfaces it is selected
// into (drawing through such a surface changes the bitmap, as in GDI).
#pragma once

#include "Canvas.h"
#include "gui/PlatformBitmap.h"

#include <cstdint>
#include <memory>
#include <utility>

class RasterBitmap : public PlatformBitmap {
public:
    explicit RasterBitmap(Canvas canvas) : canvas_(std::make_shared<Canvas>(std::move(canvas))) {}

    std::int32_t width() const override { return canvas_->width; }
    std::int32_t height() const override { return canvas_->height; }
    Canvas& canvas() const { return *canvas_; }

private:
    std::shared_ptr<Canvas> canvas_;
};
