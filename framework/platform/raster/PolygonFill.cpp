/*
 * Scans a polygon row by row, from the top of its vertices or of the clip down to the bottom, and
 * collects where each non-horizontal edge crosses the row. The crossings are sorted and paired,
 * first with second and third with fourth. Each pair, clipped to the clip's columns, becomes a
 * run, so overlapping parts cancel by the even-odd rule.
 */
#include "PolygonFill.h"

#include <algorithm>

namespace {

// The smallest whole number not below numerator / denominator (denominator > 0).
std::int64_t ceilDiv(std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t q = numerator / denominator;
    // Division truncates towards zero. For a positive quotient that falls below the exact value
    // and needs one more. For -7/2 the truncated -3 is already the ceiling.
    return q * denominator < numerator ? q + 1 : q;
}

}  // namespace

std::vector<PixelRun> polygonRuns(const ViewPoint* points, int count, const ViewRect& clip)
{
    std::vector<PixelRun> runs;
    if (points == nullptr || count < 3 || clip.isEmpty())
        return runs;
    std::int32_t minY = points[0].y;
    std::int32_t maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    const std::int32_t top = std::max(minY, clip.top);
    // The last row filled is maxY - 1, matching the edges' half-open rows.
    const std::int32_t bottom = std::min(maxY, clip.bottom);
    std::vector<std::int64_t> crossings;
    for (std::int32_t y = top; y < bottom; ++y) {
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            ViewPoint a = points[i];
            ViewPoint b = points[(i + 1) % count];
            if (a.y == b.y)
                continue;
            if (a.y > b.y)
                std::swap(a, b);
            // Each edge holds its top row and not its bottom one.
            if (y < a.y || y >= b.y)
                continue;
            // The first pixel at or right of the crossing is the first one inside.
            const std::int64_t dy = static_cast<std::int64_t>(b.y) - a.y;
            const std::int64_t numerator =
                static_cast<std::int64_t>(a.x) * dy + (static_cast<std::int64_t>(y) - a.y) * (b.x - a.x);
            // For edge (0,0)-(3,4) at y = 2 the crossing is 6/4 = 1.5, so the run starts at pixel
            // 2.
            crossings.push_back(ceilDiv(numerator, dy));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const std::int64_t left = std::max<std::int64_t>(crossings[i], clip.left);
            const std::int64_t right = std::min<std::int64_t>(crossings[i + 1], clip.right);
            if (left < right)
                runs.push_back({y, static_cast<std::int32_t>(left), static_cast<std::int32_t>(right)});
        }
    }
    return runs;
}
