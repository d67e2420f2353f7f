// A picture in memory: width x height pixels, row after row (stride = width), each a
// 0x00BBGGRR word like the system's colour reference. A monochrome canvas holds only
// black (0) and white (0xFFFFFF), so every raster routine works on both kinds alike.
#pragma once

#include "gui/ViewRect.h"

#include <cstdint>
#include <vector>

inline constexpr std::uint32_t RgbMask = 0xFFFFFF;

struct Canvas {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool monochrome = false;
    std::vector<std::uint32_t> pixels;

    static Canvas blank(std::int32_t width, std::int32_t height, bool monochrome = false, std::uint32_t color = 0)
    {
        Canvas canvas;
        canvas.width = width > 0 ? width : 0;
        canvas.height = height > 0 ? height : 0;
        canvas.monochrome = monochrome;
        canvas.pixels.assign(static_cast<std::size_t>(canvas.width) * static_cast<std::size_t>(canvas.height),
                             color & RgbMask);
        return canvas;
    }

    ViewRect bounds() const { return {0, 0, width, height}; }
    std::uint32_t* row(std::int32_t y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const std::uint32_t* row(std::int32_t y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
    std::uint32_t& at(std::int32_t x, std::int32_t y) { return row(y)[x]; }
    std::uint32_t at(std::int32_t x, std::int32_t y) const { return row(y)[x]; }
};
