// Parts of a canvas as text, one line a row, so that tests can state expected pixels as
// small pictures: '.' white, '#' black, 'r' red, 'g' green, 'b' blue, '?' anything else.
#pragma once

#include "platform/raster/Canvas.h"

#include <string>

inline std::string picture(const Canvas& canvas, const ViewRect& area)
{
    std::string text;
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        for (std::int32_t x = area.left; x < area.right; ++x) {
            switch (canvas.at(x, y)) {
            case 0xFFFFFF: text += '.'; break;
            case 0x000000: text += '#'; break;
            case 0x0000FF: text += 'r'; break;
            case 0x00FF00: text += 'g'; break;
            case 0xFF0000: text += 'b'; break;
            default: text += '?'; break;
            }
        }
        text += '\n';
    }
    return text;
}

// A white canvas of this size.
inline Canvas whiteCanvas(std::int32_t width, std::int32_t height) { return Canvas::blank(width, height, false, 0xFFFFFF); }
