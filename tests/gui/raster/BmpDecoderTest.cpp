// BMP decoding: every supported depth in both row orders, and malformed files refused.
#include "platform/raster/BmpDecoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, which is the little-endian order that BMP headers use.
void put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Writes the low half first, so the four bytes come out little-endian.
void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// A file with a BITMAPINFOHEADER, the palette (blue, green, red, 0 entries) and rows
// given as they are stored, each already padded.
Bytes makeBmp(std::uint16_t bits, std::int32_t width, std::int32_t height, const std::vector<std::uint32_t>& palette,
              const Bytes& rows)
{
    Bytes b{'B', 'M'};
    // The pixel data follows the 14-byte file header, the 40-byte info header and 4 bytes for each
    // palette entry; with two colours, for example, it starts at 62.
    const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette.size()) * 4;
    put32(b, offset + static_cast<std::uint32_t>(rows.size()));
    put32(b, 0);
    put32(b, offset);
    // The info header fields in order are: size 40, width, height, one plane, bits per pixel,
    // compression 0, image size, two resolutions, colours used and important colours. Counted from
    // byte 14, width is at +4, height at +8, planes at +12, bits at +14, compression at +16 and
    // colours used at +32.
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(width));
    put32(b, static_cast<std::uint32_t>(height));
    put16(b, 1);
    put16(b, bits);
    put32(b, 0);
    put32(b, static_cast<std::uint32_t>(rows.size()));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, static_cast<std::uint32_t>(palette.size()));
    put32(b, 0);
    for (std::uint32_t bgr : palette)
        put32(b, bgr);
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

std::optional<Canvas> decode(const Bytes& b) { return decodeBmp(b.data(), b.size()); }

// The palette entries as stored: 0x00RRGGBB words, so that the colours read back as
// 0x00BBGGRR references.
const std::vector<std::uint32_t> TwoColours{0x000000FF, 0x00FF0000};  // blue, red

struct DepthCase {
    const char* name;
    std::uint16_t bits;
    std::int32_t height;  // negative: top-down
    std::vector<std::uint32_t> palette;
    Bytes rows;
    std::vector<std::uint32_t> expected;  // 3 x 2 pixels, top row first
};

TEST(BmpDecoder, ReadsEveryDepthInBothRowOrders)
{
    // Index 0 in TwoColours is the stored word 0x000000FF, which reads back as 0xFF0000, and index
    // 1 reads back as 0x0000FF. So the bottom row 0x60 (bits 0 1 1) becomes 0xFF0000, 0x0000FF,
    // 0x0000FF, the last row of expected. The 4-bit rows take the high nibble first. The 24-bit
    // pixels are stored blue, green, red, so the bytes 01 02 03 read as 0x010203. In the 32-bit
    // rows the fourth byte makes no difference to the result.
    const std::vector<DepthCase> cases = {
        // Bits 1 0 1 then 0 1 1, the bottom row first, rows padded to 4 bytes.
        {"1 bit", 1, 2, TwoColours, {0x60, 0, 0, 0, 0xA0, 0, 0, 0},
         {0x0000FF, 0xFF0000, 0x0000FF, 0xFF0000, 0x0000FF, 0x0000FF}},
        {"1 bit top-down", 1, -2, TwoColours, {0xA0, 0, 0, 0, 0x60, 0, 0, 0},
         {0x0000FF, 0xFF0000, 0x0000FF, 0xFF0000, 0x0000FF, 0x0000FF}},
        {"4 bits", 4, 2, {0x000000FF, 0x0000FF00, 0x00FF0000}, {0x21, 0x00, 0, 0, 0x01, 0x20, 0, 0},
         {0xFF0000, 0x00FF00, 0x0000FF, 0x0000FF, 0x00FF00, 0xFF0000}},
        {"8 bits", 8, 2, {0x00112233, 0x00445566}, {1, 1, 0, 0, 0, 1, 1, 0},
         {0x332211, 0x665544, 0x665544, 0x665544, 0x665544, 0x332211}},
        {"24 bits", 24, 2, {},
         {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0, 0, 0,
          0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0, 0, 0},
         {0x111213, 0x141516, 0x171819, 0x010203, 0x040506, 0x070809}},
        {"32 bits top-down", 32, -2, {},
         {1, 2, 3, 0xFF, 4, 5, 6, 0xFF, 7, 8, 9, 0xFF, 10, 11, 12, 0, 13, 14, 15, 0, 16, 17, 18, 0},
         {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112}},
    };
    for (const DepthCase& c : cases) {
        // Every case is 3 pixels wide, and the sign of the height only chooses the row order: the
        // decoded height is 2 either way.
        const std::optional<Canvas> canvas = decode(makeBmp(c.bits, 3, c.height, c.palette, c.rows));
        ASSERT_TRUE(canvas.has_value()) << c.name;
        EXPECT_EQ(canvas->width, 3) << c.name;
        EXPECT_EQ(canvas->height, 2) << c.name;
        EXPECT_FALSE(canvas->monochrome) << c.name;
        EXPECT_EQ(canvas->pixels, c.expected) << c.name;
    }
}

TEST(BmpDecoder, PaletteIndicesPastTheTableAreBlack)
{
    // The only row is the index byte 5 padded to four bytes, but the table holds just one entry.
    const std::optional<Canvas> canvas = decode(makeBmp(8, 1, 1, {0x00FFFFFF}, {5, 0, 0, 0}));
    ASSERT_TRUE(canvas.has_value());
    EXPECT_EQ(canvas->at(0, 0), 0u);
}

// Each 3-pixel 24-bit row is 9 bytes padded to 12, so two rows need 24 bytes.
Bytes validFile() { return makeBmp(24, 3, 2, {}, Bytes(24, 0x7F)); }

// Takes the file by value and overwrites four bytes little-endian at that offset, so every case
// starts from its own unchanged copy.
Bytes withWord(Bytes b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return b;
}

TEST(BmpDecoder, RefusesMalformedFiles)
{
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes badMagic = validFile();
    badMagic[0] = 'X';
    Bytes sixteenBits = validFile();
    // Byte 14 + 14 is the low byte of the bit count, and byte 14 + 12 is the low byte of the plane
    // count.
    sixteenBits[14 + 14] = 16;
    Bytes noPlanes = validFile();
    noPlanes[14 + 12] = 0;
    const std::vector<Case> cases = {
        {"empty", {}},
        {"bad magic", badMagic},
        {"huge width", withWord(validFile(), 14 + 4, 16385)},
        {"huge height", withWord(validFile(), 14 + 8, 100000)},
        {"most negative height", withWord(validFile(), 14 + 8, 0x80000000u)},
        {"zero width", withWord(validFile(), 14 + 4, 0)},
        {"negative width", withWord(validFile(), 14 + 4, 0xFFFFFFFFu)},
        {"offset past the end", withWord(validFile(), 10, 1000)},
        {"offset inside the header", withWord(validFile(), 10, 20)},
        {"offset near 4 GB", withWord(validFile(), 10, 0xFFFFFFF0u)},
        {"header size past the end", withWord(validFile(), 14, 5000)},
        {"header too small", withWord(validFile(), 14, 12)},
        {"compressed", withWord(validFile(), 14 + 16, 1)},
        {"16 bits", sixteenBits},
        {"no planes", noPlanes},
        {"palette larger than the depth allows", makeBmp(1, 1, 1, {0, 0, 0}, {0, 0, 0, 0})},
        {"palette count past the end", withWord(makeBmp(8, 1, 1, {0}, {0, 0, 0, 0}), 14 + 32, 200)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(decode(c.bytes).has_value()) << c.name;
    // A null pointer with a non-zero size must also be refused.
    EXPECT_FALSE(decodeBmp(nullptr, 100).has_value());
}

TEST(BmpDecoder, RefusesEveryTruncationOfAValidFile)
{
    // Five 4-bit pixels take 3 bytes, padded to 4, so three rows are 12 bytes; with the two-entry
    // palette the whole file is 62 + 12 = 74 bytes.
    const Bytes file = makeBmp(4, 5, 3, {0x00FF0000, 0x0000FF00}, Bytes(12, 0x10));
    ASSERT_TRUE(decode(file).has_value());
    // Every proper prefix, from 0 bytes up to one byte short of the whole file, must be refused.
    for (std::size_t size = 0; size < file.size(); ++size) {
        // A copy of exactly this size, so that reading past it is a fault the checks see.
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(decodeBmp(cut.data(), cut.size()).has_value()) << size;
    }
}

}  // namespace
