// A screenshot against a picture of the software raster: pixels that differ outside the
// rectangles holding text, and inside them.
#pragma once

#include "PpmImage.h"

#include "platform/raster/Canvas.h"

#include <vector>

struct TextDifference {
    int outside = 0;
    int inside = 0;
    int textArea = 0;

    double insidePercent() const { return textArea > 0 ? 100.0 * inside / textArea : 0.0; }
};

PpmImage fromCanvas(const Canvas& canvas);
// Pictures of different sizes differ everywhere outside.
TextDifference compareOutsideText(const PpmImage& a, const PpmImage& b, const std::vector<ViewRect>& texts);
