#include "EllipseShape.h"

EllipseShape::EllipseShape(const ViewRect& box)
{
    if (box.isEmpty())
        return;
    top_ = box.top;
    centre2_ = {box.left + box.right - 1, box.top + box.bottom - 1};
    // In doubled coordinates the radii are the box size less one, plus a half.
    const std::int64_t rx = 2 * (static_cast<std::int64_t>(box.right) - box.left - 1) + 1;
    const std::int64_t ry = 2 * (static_cast<std::int64_t>(box.bottom) - box.top - 1) + 1;
    const std::int64_t limit = rx * rx * ry * ry;
    spans_.resize(static_cast<std::size_t>(box.height()));
    for (std::int32_t y = box.top; y < box.bottom; ++y) {
        const std::int64_t dy = 2 * static_cast<std::int64_t>(y) - centre2_.y;
        const std::int64_t rowLoad = 4 * dy * dy * rx * rx;
        // The span is symmetric about the centre: walk inwards from the box's edge.
        std::int32_t left = box.left;
        while (left <= centre2_.x - left) {
            const std::int64_t dx = 2 * static_cast<std::int64_t>(left) - centre2_.x;
            if (4 * dx * dx * ry * ry + rowLoad <= limit)
                break;
            ++left;
        }
        const std::int32_t right = centre2_.x - left + 1;
        // Thin ellipses still touch every side of their box: a row the curve passes
        // between pixel centres keeps its middle pixels, and the middle rows run from
        // side to side.
        const std::int32_t middleLeft = floorHalf(centre2_.x);
        const std::int32_t middleRight = middleLeft + 1 + (centre2_.x & 1);
        Span span = left < right ? Span{left, right} : Span{middleLeft, middleRight};
        if (dy >= -1 && dy <= 1)
            span = Span{box.left, box.right};
        spans_[static_cast<std::size_t>(y - box.top)] = span;
    }
}

EllipseShape::Span EllipseShape::span(std::int32_t y) const
{
    if (y < top_ || y >= bottom())
        return {0, 0};
    return spans_[static_cast<std::size_t>(y - top_)];
}

bool EllipseShape::inside(std::int32_t x, std::int32_t y) const
{
    const Span s = span(y);
    return s.left <= x && x < s.right;
}

bool EllipseShape::onOutline(std::int32_t x, std::int32_t y) const
{
    return inside(x, y) &&
           (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1));
}

std::vector<ViewPoint> EllipseShape::outline() const
{
    std::vector<ViewPoint> points;
    for (std::int32_t y = top_; y < bottom(); ++y) {
        const Span s = span(y);
        for (std::int32_t x = s.left; x < s.right; ++x) {
            if (onOutline(x, y))
                points.push_back({x, y});
        }
    }
    return points;
}
