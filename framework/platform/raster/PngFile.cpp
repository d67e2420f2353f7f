/*
 * Writes canvases as PNG files and reads PNG files back into canvases, with zlib doing the
 * compression and checksums. Writing lays each row out as a filter byte of 0 followed by RGB
 * bytes, deflates everything into one IDAT chunk and frames it with IHDR and IEND. Reading walks
 * the chunks, takes the size and colour type from IHDR and joins every IDAT payload. It then
 * inflates them into a buffer of exactly the expected size and undoes the row filters before
 * copying the pixels into a new canvas.
 */
#include "platform/raster/PngFile.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr std::array<std::uint8_t, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t ColorTypeRgb = 2;
constexpr std::uint8_t ColorTypeRgba = 6;

using Bytes = std::vector<std::uint8_t>;

// Big-endian, as PNG stores every multi-byte integer.
void putU32(Bytes& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t getU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

void putChunk(Bytes& out, const char* type, const Bytes& data)
{
    putU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the chunk type and data but not the length, so it starts at typeAt.
    const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    putU32(out, static_cast<std::uint32_t>(crc));
}

// Predicts from the left, upper and upper-left bytes, picking whichever is nearest to a + b - c;
// ties go to a, then to b.
std::uint8_t paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Undoes the per-row filters in place; false for an unknown filter.
bool unfilter(Bytes& data, std::size_t rowBytes, std::size_t rows, std::size_t pixelBytes)
{
    // The row above the first row counts as zeros.
    std::vector<std::uint8_t> previous(rowBytes, 0);
    for (std::size_t y = 0; y < rows; ++y) {
        // Each stored row is one filter byte followed by rowBytes of samples; a and c are zero
        // within the first pixel.
        std::uint8_t* row = data.data() + y * (rowBytes + 1);
        const std::uint8_t filter = row[0];
        std::uint8_t* px = row + 1;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= pixelBytes ? px[i - pixelBytes] : 0;
            const int b = previous[i];
            const int c = i >= pixelBytes ? previous[i - pixelBytes] : 0;
            int add = 0;
            switch (filter) {
            case 0: break;
            case 1: add = a; break;
            case 2: add = b; break;
            // Type 3 averages and rounds down: a = 10 and b = 21 add 15.
            case 3: add = (a + b) / 2; break;
            case 4: add = paeth(a, b, c); break;
            default: return false;
            }
            // The addition wraps modulo 256, as the filters are defined.
            px[i] = static_cast<std::uint8_t>(px[i] + add);
        }
        // The next row predicts from this unfiltered row, not from the stored one.
        std::copy(px, px + rowBytes, previous.begin());
    }
    return true;
}

}  // namespace

bool writePng(const std::string& path, const Canvas& canvas)
{
    const std::size_t rowBytes = static_cast<std::size_t>(canvas.width) * 3;
    Bytes raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(canvas.height));
    for (std::int32_t y = 0; y < canvas.height; ++y) {
        raw.push_back(0);
        for (std::int32_t x = 0; x < canvas.width; ++x) {
            // Canvas pixels keep red in the low byte, green next and blue above, so the bytes go
            // out as R, G, B.
            const std::uint32_t p = canvas.at(x, y);
            raw.push_back(static_cast<std::uint8_t>(p));
            raw.push_back(static_cast<std::uint8_t>(p >> 8));
            raw.push_back(static_cast<std::uint8_t>(p >> 16));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedSize);
    // compressBound makes the buffer large enough, and packedSize comes back as the number of
    // bytes actually used.
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return false;
    packed.resize(packedSize);

    Bytes header;
    putU32(header, static_cast<std::uint32_t>(canvas.width));
    putU32(header, static_cast<std::uint32_t>(canvas.height));
    // Bit depth 8 and colour type truecolour, then the compression, filter and interlace methods,
    // all 0.
    header.insert(header.end(), {8, ColorTypeRgb, 0, 0, 0});
    Bytes file(Signature.begin(), Signature.end());
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", packed);
    putChunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // False when the file could not be opened or written.
    return static_cast<bool>(out);
}

std::optional<Canvas> readPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < Signature.size() || !std::equal(Signature.begin(), Signature.end(), file.begin()))
        return std::nullopt;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t colorType = 0;
    Bytes packed;
    std::size_t at = Signature.size();
    // Each chunk needs 12 bytes besides its data: the length, the type and the CRC.
    while (at + 12 <= file.size()) {
        const std::uint32_t length = getU32(file.data() + at);
        // Rejects a length that would reach past the file, leaving room for the CRC.
        if (length > file.size() - at - 12)
            return std::nullopt;
        const std::string type(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               file.begin() + static_cast<std::ptrdiff_t>(at + 8));
        const std::uint8_t* data = file.data() + at + 8;
        if (type == "IHDR" && length >= 13) {
            width = getU32(data);
            height = getU32(data + 4);
            colorType = data[9];
            // Only 8-bit, non-interlaced RGB or RGBA images are accepted.
            if (data[8] != 8 || data[12] != 0 || (colorType != ColorTypeRgb && colorType != ColorTypeRgba))
                return std::nullopt;
        } else if (type == "IDAT") {
            packed.insert(packed.end(), data, data + length);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    // The 16384 cap bounds the buffer: at RGBA that is at most 65537 bytes a row over 16384 rows,
    // about 1 GiB.
    if (width == 0 || height == 0 || width > 16384 || height > 16384)
        return std::nullopt;
    const std::size_t pixelBytes = colorType == ColorTypeRgba ? 4 : 3;
    const std::size_t rowBytes = width * pixelBytes;
    uLongf rawSize = static_cast<uLongf>((rowBytes + 1) * height);
    Bytes raw(rawSize);
    // The inflated data must fill the buffer exactly, so a shorter stream fails.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size() || !unfilter(raw, rowBytes, height, pixelBytes))
        return std::nullopt;
    Canvas canvas = Canvas::blank(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = raw.data() + y * (rowBytes + 1) + 1;
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint8_t* p = row + x * pixelBytes;
            // Alpha, when present, is skipped; the three colour bytes are packed back with red in
            // the low byte.
            canvas.at(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)) =
                static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                static_cast<std::uint32_t>(p[2]) << 16;
        }
    }
    return canvas;
}
