// GDI's surface flood fill: the 4-connected area of pixels having the colour found at
// the seed, within the clip, painted in one colour.
#pragma once

#include "Canvas.h"
#include "gui/ViewRect.h"

#include <cstdint>

void floodFillCanvas(Canvas& canvas, const ViewRect& clip, ViewPoint seed, std::uint32_t color);
