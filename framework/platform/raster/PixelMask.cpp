/*
 * Adds a thick segment to the mask by testing every pixel in its padded bounding box against its
 * distance from the segment.
 */
#include "PixelMask.h"

#include <algorithm>
#include <cmath>

void PixelMask::addStroke(ViewPoint from, ViewPoint to, std::int32_t width)
{
    const double radius = width / 2.0;
    // With width 2, the radius is 1 and the sample points sit at y + 0.5. A horizontal line at y =
    // 0 therefore takes rows -1 and 0 (each 0.5 away) but not row 1 (1.5 away).
    const double offset = width % 2 == 0 ? 0.5 : 0.0;
    const std::int32_t reach = width / 2 + 1;
    const ViewRect box = ViewRect{std::min(from.x, to.x) - reach, std::min(from.y, to.y) - reach,
                                  std::max(from.x, to.x) + reach + 1, std::max(from.y, to.y) + reach + 1}
                             .intersect(area_);
    const double ax = from.x;
    const double ay = from.y;
    const double vx = static_cast<double>(to.x) - from.x;
    const double vy = static_cast<double>(to.y) - from.y;
    const double lengthSquared = vx * vx + vy * vy;
    for (std::int32_t y = box.top; y < box.bottom; ++y) {
        for (std::int32_t x = box.left; x < box.right; ++x) {
            const double px = x + offset - ax;
            const double py = y + offset - ay;
            double t = lengthSquared > 0 ? (px * vx + py * vy) / lengthSquared : 0.0;
            // Clamping to the ends makes them round; a zero-length segment leaves t at 0 and gives
            // a disc.
            t = std::clamp(t, 0.0, 1.0);
            const double ex = px - t * vx;
            const double ey = py - t * vy;
            if (ex * ex + ey * ey <= radius * radius)
                bits_[index(x, y)] = 1;
        }
    }
}
