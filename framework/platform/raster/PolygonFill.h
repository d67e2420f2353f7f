// The interior of a polygon by the alternate (even-odd) rule, as runs of pixels. A pixel
// is inside when its centre, the whole coordinate, is: left and top edges are in, right
// and bottom edges out, so a rectangle's polygon (l,t)-(r,b) fills columns l to r-1 and
// rows t to b-1, as GDI fills without a pen.
#pragma once

#include "gui/ViewRect.h"

#include <cstdint>
#include <vector>

struct PixelRun {
    std::int32_t y = 0;
    std::int32_t left = 0;   // first pixel
    std::int32_t right = 0;  // one past the last
};

std::vector<PixelRun> polygonRuns(const ViewPoint* points, int count, const ViewRect& clip);
