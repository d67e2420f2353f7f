// A picture in binary PPM form (P6, 8 bits a channel), as ImageMagick writes a screen
// capture, and comparisons of its pixels.
#pragma once

#include "gui/ViewRect.h"

#include <cstdint>
#include <string>
#include <vector>

struct PpmImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows from the top, three bytes a pixel

    // The picture in data; an empty one (width 0) when data is not a P6 picture.
    static PpmImage parse(const std::string& data);
    bool empty() const { return width == 0; }
};

// How many pixels of area differ between two pictures of the same size (all of them
// when the sizes differ).
int differingPixels(const PpmImage& a, const PpmImage& b, const ViewRect& area);
// The same outside area, over the whole picture.
int differingPixelsOutside(const PpmImage& a, const PpmImage& b, const ViewRect& area);
