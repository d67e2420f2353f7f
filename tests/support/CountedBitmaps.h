// The bitmaps built into the test, loaded through a counter: how many were loaded and
// how many are alive, so that a test sees every one released.
#pragma once

#include "gui/PlatformBitmap.h"
#include "platform/raster/EmbeddedBitmaps.h"
#include "platform/raster/RasterBitmap.h"

#include <cstdint>
#include <memory>
#include <utility>

struct BitmapCounts {
    int loaded = 0;
    int alive = 0;
};

class CountedBitmap final : public RasterBitmap {
public:
    CountedBitmap(Canvas canvas, BitmapCounts& counts) : RasterBitmap(std::move(canvas)), counts_(counts)
    {
        ++counts_.loaded;
        ++counts_.alive;
    }
    ~CountedBitmap() override { --counts_.alive; }

private:
    BitmapCounts& counts_;
};

inline std::unique_ptr<PlatformBitmap> loadCountedBitmap(std::int32_t id, BitmapCounts& counts)
{
    std::unique_ptr<PlatformBitmap> bitmap = loadEmbeddedBitmap(id);
    const auto* raster = dynamic_cast<const RasterBitmap*>(bitmap.get());
    if (!raster)
        return nullptr;
    return std::make_unique<CountedBitmap>(raster->canvas(), counts);
}
