/*
 * Reads a binary P6 picture into its size and packed RGB bytes, and counts the pixels two pictures
 * differ in, inside or outside a rectangle. parse reads three header numbers through headerNumber,
 * which advances one shared position. It then copies width × height × 3 bytes that follow one
 * separator byte.
 */
#include "PpmImage.h"

#include <cctype>
#include <cstring>

namespace {

// The next whitespace-separated number of a PPM header, skipping comments; -1 when
// there is none.
int headerNumber(const std::string& data, std::size_t& at)
{
    while (at < data.size()) {
        if (data[at] == '#') {
            while (at < data.size() && data[at] != '\n')
                ++at;
        } else if (std::isspace(static_cast<unsigned char>(data[at]))) {
            ++at;
        } else {
            break;
        }
    }
    // Stays -1 when no digit follows; for "255" it goes 2, 25, 255.
    int value = -1;
    while (at < data.size() && std::isdigit(static_cast<unsigned char>(data[at]))) {
        value = (value < 0 ? 0 : value * 10) + (data[at] - '0');
        ++at;
        // The bound keeps the int from overflowing on a long run of digits.
        if (value > 100000)
            return -1;
    }
    return value;
}

bool pixelDiffers(const PpmImage& a, const PpmImage& b, int x, int y)
{
    // Row-major, three bytes a pixel: x 3, y 2 in a 10-wide picture starts at (2 × 10 + 3) × 3 =
    // 69.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + x) * 3;
    return std::memcmp(&a.rgb[at], &b.rgb[at], 3) != 0;
}

int countDiffering(const PpmImage& a, const PpmImage& b, const ViewRect& area, bool inside)
{
    if (a.width != b.width || a.height != b.height)
        return a.width * a.height + b.width * b.height + 1;
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            // Right and bottom edges are exclusive.
            const bool within = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
            if (within == inside && pixelDiffers(a, b, x, y))
                ++count;
        }
    }
    return count;
}

}  // namespace

PpmImage PpmImage::parse(const std::string& data)
{
    PpmImage image;
    if (data.size() < 2 || data.compare(0, 2, "P6") != 0)
        return image;
    std::size_t at = 2;
    const int width = headerNumber(data, at);
    const int height = headerNumber(data, at);
    const int maximum = headerNumber(data, at);
    // Only a maximum of 255, one byte a channel, is accepted, and a separator byte must remain.
    if (width <= 0 || height <= 0 || maximum != 255 || at >= data.size())
        return image;
    ++at;  // the one whitespace byte before the pixels
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    if (data.size() - at < bytes)
        return image;
    image.width = width;
    image.height = height;
    image.rgb.assign(data.begin() + static_cast<std::ptrdiff_t>(at),
                     data.begin() + static_cast<std::ptrdiff_t>(at + bytes));
    return image;
}

int differingPixels(const PpmImage& a, const PpmImage& b, const ViewRect& area)
{
    return countDiffering(a, b, area, true);
}

int differingPixelsOutside(const PpmImage& a, const PpmImage& b, const ViewRect& area)
{
    return countDiffering(a, b, area, false);
}
