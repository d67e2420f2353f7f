// The pixels of a one-pixel line from one point up to, but not including, another, by
// Bresenham's rule. Where the exact line passes half-way between two pixels, the one
// with the smaller minor coordinate is taken whichever way the line runs, so a line and
// its reverse light the same pixels (GDI's grid-intersect convention).
//
// Only the steps whose major coordinate falls inside the window are visited; each visit
// gets its step number along the whole line, so patterns stay in phase when the line is
// clipped. Answers the line's number of steps.
#pragma once

#include "gui/ViewRect.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

template <typename Plot>
std::int64_t traceLine(ViewPoint from, ViewPoint to, const ViewRect& window, Plot&& plot)
{
    const std::int64_t dx = std::llabs(static_cast<std::int64_t>(to.x) - from.x);
    const std::int64_t dy = std::llabs(static_cast<std::int64_t>(to.y) - from.y);
    const std::int32_t stepX = to.x < from.x ? -1 : 1;
    const std::int32_t stepY = to.y < from.y ? -1 : 1;
    const bool xMajor = dx > dy;
    const std::int64_t major = xMajor ? dx : dy;
    const std::int64_t minor = xMajor ? dy : dx;
    const std::int32_t majorStep = xMajor ? stepX : stepY;
    const std::int32_t minorStep = xMajor ? stepY : stepX;
    // A tie steps the minor coordinate only when it decreases.
    const std::int64_t bias = minorStep < 0 ? 1 : 0;

    // The steps whose major coordinate lies in the window.
    const std::int64_t origin = xMajor ? from.x : from.y;
    const std::int64_t low = xMajor ? window.left : window.top;
    const std::int64_t high = (xMajor ? window.right : window.bottom) - 1;
    std::int64_t first = majorStep > 0 ? low - origin : origin - high;
    std::int64_t last = majorStep > 0 ? high - origin : origin - low;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, major - 1);
    if (first > last)
        return major;

    // The minor offset of step i is i * minor / major rounded to the nearest, ties
    // towards the smaller coordinate; the error term follows from it.
    const std::int64_t twoMajor = 2 * major;
    std::int64_t offset = bias != 0 ? (2 * first * minor + major) / twoMajor
                                    : (2 * first * minor - major + twoMajor - 1) / twoMajor;
    std::int64_t error = 2 * minor * (first + 1) - major - twoMajor * offset;
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t majorAt = origin + majorStep * i;
        const std::int64_t minorAt = (xMajor ? from.y : from.x) + minorStep * offset;
        if (xMajor)
            plot(static_cast<std::int32_t>(majorAt), static_cast<std::int32_t>(minorAt), i);
        else
            plot(static_cast<std::int32_t>(minorAt), static_cast<std::int32_t>(majorAt), i);
        if (error + bias > 0) {
            ++offset;
            error += 2 * minor - twoMajor;
        } else {
            error += 2 * minor;
        }
    }
    return major;
}
