// A set of pixels inside a rectangle, for strokes whose parts overlap (wide pens, pie
// outlines): each pixel is collected once and then painted once, so that an XOR-like
// mix mode does not cancel itself where parts meet.
#pragma once

#include "gui/ViewRect.h"

#include <cstdint>
#include <vector>

class PixelMask {
public:
    explicit PixelMask(const ViewRect& area)
        : area_(area.isEmpty() ? ViewRect{} : area),
          bits_(static_cast<std::size_t>(area_.width()) * static_cast<std::size_t>(area_.height()), 0)
    {
    }

    const ViewRect& area() const { return area_; }
    void add(std::int32_t x, std::int32_t y)
    {
        if (area_.contains({x, y}))
            bits_[index(x, y)] = 1;
    }
    bool has(std::int32_t x, std::int32_t y) const { return area_.contains({x, y}) && bits_[index(x, y)] != 0; }

    // Adds the pixels within a pen of this width of the segment. Odd widths centre on the
    // pixel centres; even ones on the pixel corners below-right, so that width w always
    // covers w rows of a horizontal line. The ends are round.
    void addStroke(ViewPoint from, ViewPoint to, std::int32_t width);

private:
    std::size_t index(std::int32_t x, std::int32_t y) const
    {
        return static_cast<std::size_t>(y - area_.top) * static_cast<std::size_t>(area_.width()) +
               static_cast<std::size_t>(x - area_.left);
    }

    ViewRect area_;
    std::vector<std::uint8_t> bits_;
};
