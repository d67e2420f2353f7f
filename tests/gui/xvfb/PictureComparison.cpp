/*
 * Turns a raster canvas into 8-bit RGB bytes, and counts the pixels where two pictures of the same
 * size differ, split by whether each pixel lies in any of the text rectangles.
 */
#include "PictureComparison.h"

#include <cstring>

PpmImage fromCanvas(const Canvas& canvas)
{
    PpmImage image;
    image.width = canvas.width;
    image.height = canvas.height;
    image.rgb.reserve(canvas.pixels.size() * 3);
    // The low byte of each pixel becomes red, bits 8 to 15 green and bits 16 to 23 blue; the top
    // byte is dropped. For example, 0x00332211 gives 0x11, 0x22, 0x33.
    for (const std::uint32_t pixel : canvas.pixels) {
        image.rgb.push_back(static_cast<std::uint8_t>(pixel));
        image.rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
        image.rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
    }
    return image;
}

TextDifference compareOutsideText(const PpmImage& a, const PpmImage& b, const std::vector<ViewRect>& texts)
{
    TextDifference difference;
    if (a.width != b.width || a.height != b.height || a.empty()) {
        // Both areas plus one is more than any count from comparing pictures of equal size, so a
        // size mismatch or an empty a fails any limit on outside.
        difference.outside = a.width * a.height + b.width * b.height + 1;
        return difference;
    }
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            bool inText = false;
            for (const ViewRect& text : texts)
                inText = inText || (x >= text.left && x <= text.right && y >= text.top && y <= text.bottom);
            // The byte offset is (y * width + x) * 3; for example, x 2 and y 1 at width 300 give
            // 906.
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + x) * 3;
            const bool differs = std::memcmp(&a.rgb[at], &b.rgb[at], 3) != 0;
            if (inText) {
                ++difference.textArea;
                difference.inside += differs ? 1 : 0;
            } else {
                difference.outside += differs ? 1 : 0;
            }
        }
    }
    return difference;
}
