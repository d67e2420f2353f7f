// Window-pixel geometry of the toolkit: a point and a rectangle.
#pragma once

#include <cstdint>

struct ViewPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct ViewRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    // Half-open: the right column and the bottom row are outside.
    bool contains(ViewPoint p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
    bool isEmpty() const { return left >= right || top >= bottom; }
    // Each edge moves inwards to the other's where that is tighter; never negative in size.
    ViewRect intersect(const ViewRect& other) const
    {
        ViewRect r{left > other.left ? left : other.left, top > other.top ? top : other.top,
                   right < other.right ? right : other.right, bottom < other.bottom ? bottom : other.bottom};
        if (r.bottom < r.top)
            r.bottom = r.top;
        if (r.right < r.left)
            r.right = r.left;
        return r;
    }
    bool operator==(const ViewRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const ViewRect& o) const { return !(*this == o); }
};
