// The pixels of the ellipse inscribed in a box whose right column and bottom row are
// outside, like GDI's: the ellipse through the box's outer pixel centres, widened by a
// quarter of a pixel so that small ones come out round (a 3x3 box gives a plus, a 5x5
// box a square with its four corners cut).
//
//
// A pixel is inside when its centre lies in that ellipse; it is on the outline when it is
// inside and one of its four neighbours is not. The outline is one pixel thick and
// 8-connected. Thin ellipses keep at least the middle pixel of every row, and their
// middle rows reach both sides, so that the shape always touches all four sides.
#pragma once

#include "gui/ViewRect.h"

#include <cstdint>
#include <vector>

class EllipseShape {
public:
    // A run of pixels of one row, half-open; empty when left >= right.
    struct Span {
        std::int32_t left = 0;
        std::int32_t right = 0;
    };

    explicit EllipseShape(const ViewRect& box);

    std::int32_t top() const { return top_; }
    std::int32_t bottom() const { return top_ + static_cast<std::int32_t>(spans_.size()); }
    Span span(std::int32_t y) const;
    bool inside(std::int32_t x, std::int32_t y) const;
    bool onOutline(std::int32_t x, std::int32_t y) const;
    std::vector<ViewPoint> outline() const;

    // Twice the centre, so that it stays whole for even sizes.
    ViewPoint doubledCentre() const { return centre2_; }
    // The pixel nearest the centre (up and left of it for even sizes).
    ViewPoint centrePixel() const { return {floorHalf(centre2_.x), floorHalf(centre2_.y)}; }

private:
    static std::int32_t floorHalf(std::int32_t v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }

    std::int32_t top_ = 0;
    ViewPoint centre2_;
    std::vector<Span> spans_;
};
