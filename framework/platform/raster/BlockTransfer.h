// Block transfers between canvases: the binary blits, the colour-keyed copy and the
// constant-opacity blend. Only pixels inside the clip, the destination canvas and the
// source canvas (mapped onto the destination) are touched.
//
// Between a colour and a monochrome canvas the source pixel is converted first: colour
// into monochrome gives white where it equals the source's background colour and black
// elsewhere; monochrome into colour gives the destination's background colour for white
// and its text colour for black.
#pragma once

#include "Canvas.h"
#include "gui/DrawingSurface.h"

#include <cstdint>

struct BlitSource {
    const Canvas* canvas = nullptr;
    ViewPoint topLeft;
    std::uint32_t background = 0xFFFFFF;  // the source surface's background colour
};

struct BlitTarget {
    Canvas* canvas = nullptr;
    ViewRect clip;
    std::uint32_t background = 0xFFFFFF;  // the destination surface's colours
    std::uint32_t text = 0;
};

void blitCanvas(const BlitTarget& target, const ViewRect& dest, const BlitSource& source, BlitOp op);
// Copies the source pixels whose colour (after conversion) differs from the key.
void transparentBlitCanvas(const BlitTarget& target, const ViewRect& dest, const BlitSource& source,
                           std::uint32_t key);
// Each channel becomes (s * a + d * (255 - a) + 127) / 255 for opacity a; on a
// monochrome canvas the result is then taken as white or black as pens are.
void alphaBlendCanvas(const BlitTarget& target, const ViewRect& dest, const BlitSource& source,
                      std::uint8_t opacity);
