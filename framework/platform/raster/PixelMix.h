// The pen and brush colours as they land on a canvas: the binary raster operations, and
// the nearer of black and white on a monochrome canvas.
#pragma once

#include "Canvas.h"
#include "gui/DrawingSurface.h"
#include "gui/RgbaColor.h"

#include <cstdint>

inline std::uint32_t mixPixel(MixMode mode, std::uint32_t destination, std::uint32_t pen)
{
    switch (mode) {
    case MixMode::mergePen:
        return destination | pen;
    case MixMode::notXorPen:
        return ~(destination ^ pen) & RgbMask;
    case MixMode::copyPen:
        break;
    }
    return pen;
}

// A monochrome canvas realises a colour as white when its mean intensity is above half
// (r + g + b > 382), else black; a colour canvas keeps the colour.
inline std::uint32_t canvasColor(const Canvas& canvas, RgbaColor color)
{
    if (!canvas.monochrome)
        return color.colorRef();
    return color.red + color.green + color.blue > 382 ? RgbMask : 0;
}
