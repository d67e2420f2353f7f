/*
 * Decodes an uncompressed Windows bitmap held in memory into a canvas of colour references,
 * checking each header field and offset against the buffer size before any pixel is read. Palette
 * formats look each pixel up in a table of up to 256 entries; 24- and 32-bit pixels are reordered
 * from blue, green, red directly. Rows are turned so that canvas row 0 is always the top of the
 * picture.
 */
#include "BmpDecoder.h"

#include <array>
#include <limits>

namespace {

// The file header is 14 bytes and holds the pixel offset at byte 10; the info header that follows
// is at least 40 bytes.
constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t UncompressedRgb = 0;

// Bitmap fields are little-endian: the first byte is the lowest.
std::uint32_t readU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t readU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// File order blue, green, red becomes 0x00BBGGRR with red in the low byte.
std::uint32_t bgrToColorRef(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[2]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[0]) << 16;
}

}  // namespace

std::optional<Canvas> decodeBmp(const std::uint8_t* bytes, std::size_t size)
{
    if (bytes == nullptr || size < FileHeaderSize + InfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return std::nullopt;
    const std::uint32_t pixelOffset = readU32(bytes + 10);
    const std::uint8_t* info = bytes + FileHeaderSize;
    const std::uint32_t infoSize = readU32(info);
    const std::int32_t width = static_cast<std::int32_t>(readU32(info + 4));
    const std::int32_t rawHeight = static_cast<std::int32_t>(readU32(info + 8));
    const std::uint16_t planes = readU16(info + 12);
    const std::uint16_t bits = readU16(info + 14);
    const std::uint32_t compression = readU32(info + 16);
    const std::uint32_t paletteUsed = readU32(info + 32);

    // Bounding infoSize by what follows the file header keeps the palette start inside the buffer.
    if (infoSize < InfoHeaderSize || infoSize > size - FileHeaderSize || planes != 1 ||
        compression != UncompressedRgb)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return std::nullopt;
    // A negative height means the rows run top-down; INT32_MIN has no positive height.
    if (rawHeight == std::numeric_limits<std::int32_t>::min() || width <= 0 || width > MaxBmpSide || rawHeight == 0)
        return std::nullopt;
    const bool topDown = rawHeight < 0;
    const std::int32_t height = topDown ? -rawHeight : rawHeight;
    if (height > MaxBmpSide)
        return std::nullopt;

    // The palette follows the header: 4 bytes (blue, green, red, unused) an entry.
    std::array<std::uint32_t, 256> palette{};
    if (bits <= 8) {
        // Entries beyond those listed stay 0, so a pixel that indexes them comes out black.
        const std::uint32_t maxEntries = 1u << bits;
        const std::uint32_t entries = paletteUsed == 0 ? maxEntries : paletteUsed;
        if (entries > maxEntries)
            return std::nullopt;
        const std::size_t paletteStart = FileHeaderSize + infoSize;
        // For example 8 bits with no count given needs 256 x 4 = 1024 palette bytes.
        if (paletteStart + std::size_t{entries} * 4 > size)
            return std::nullopt;
        for (std::uint32_t i = 0; i < entries; ++i)
            palette[i] = bgrToColorRef(bytes + paletteStart + std::size_t{i} * 4);
    }

    // Rows pad to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 x 4 = 12 bytes, 9 of pixels and
    // 3 of padding.
    const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    const std::size_t dataSize = rowBytes * static_cast<std::size_t>(height);
    // Checked in this order so that size - pixelOffset never wraps; sides of at most MaxBmpSide
    // keep dataSize within range.
    if (pixelOffset < FileHeaderSize + infoSize || pixelOffset > size || size - pixelOffset < dataSize)
        return std::nullopt;

    Canvas canvas = Canvas::blank(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        // Bottom-up files store the picture's last row first.
        const std::int32_t fileRow = topDown ? y : height - 1 - y;
        const std::uint8_t* src = bytes + pixelOffset + rowBytes * static_cast<std::size_t>(fileRow);
        std::uint32_t* dst = canvas.row(y);
        for (std::int32_t x = 0; x < width; ++x) {
            switch (bits) {
            case 1:
                // One bit a pixel, leftmost in the high bit: x = 9 reads byte 1, bit 6.
                dst[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
                break;
            case 4:
                // Even x takes the high nibble, odd x the low one.
                dst[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
                break;
            case 8:
                dst[x] = palette[src[x]];
                break;
            case 24:
                dst[x] = bgrToColorRef(src + std::size_t{3} * x);
                break;
            // Only 32 bits reaches here; the fourth byte of each pixel is skipped.
            default:
                dst[x] = bgrToColorRef(src + std::size_t{4} * x);
                break;
            }
        }
    }
    return canvas;
}
