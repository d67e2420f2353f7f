#include "FloodFill.h"

#include <vector>

void floodFillCanvas(Canvas& canvas, const ViewRect& clip, ViewPoint seed, std::uint32_t color)
{
    const ViewRect area = clip.intersect(canvas.bounds());
    if (!area.contains(seed))
        return;
    const std::uint32_t target = canvas.at(seed.x, seed.y);
    color &= RgbMask;
    // Filled pixels no longer have the target colour, so the walk cannot come back.
    if (target == color)
        return;
    std::vector<ViewPoint> pending{seed};
    while (!pending.empty()) {
        const ViewPoint p = pending.back();
        pending.pop_back();
        std::uint32_t* row = canvas.row(p.y);
        if (row[p.x] != target)
            continue;
        std::int32_t left = p.x;
        while (left > area.left && row[left - 1] == target)
            --left;
        std::int32_t right = p.x + 1;
        while (right < area.right && row[right] == target)
            ++right;
        for (std::int32_t x = left; x < right; ++x)
            row[x] = color;
        // One seed per run of target pixels in the rows above and below.
        for (std::int32_t y : {p.y - 1, p.y + 1}) {
            if (y < area.top || y >= area.bottom)
                continue;
            const std::uint32_t* next = canvas.row(y);
            for (std::int32_t x = left; x < right; ++x) {
                if (next[x] == target && (x == left || next[x - 1] != target))
                    pending.push_back({x, y});
            }
        }
    }
}
