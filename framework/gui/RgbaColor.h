// A colour as the toolkit passes it: red, green, blue, alpha. Its low 24 bits, read as a
// little-endian word, are the system's colour reference (red lowest); alpha only reaches
// the blended bitmap draw.
#pragma once

#include <cstdint>

struct RgbaColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;

    // 0x00BBGGRR.
    std::uint32_t colorRef() const
    {
        return static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
               static_cast<std::uint32_t>(blue) << 16;
    }
    static RgbaColor fromColorRef(std::uint32_t ref)
    {
        return {static_cast<std::uint8_t>(ref), static_cast<std::uint8_t>(ref >> 8),
                static_cast<std::uint8_t>(ref >> 16), 0};
    }
    bool sameRgb(const RgbaColor& o) const { return red == o.red && green == o.green && blue == o.blue; }
    bool operator==(const RgbaColor& o) const { return sameRgb(o) && alpha == o.alpha; }
    bool operator!=(const RgbaColor& o) const { return !(*this == o); }
};

inline constexpr RgbaColor BlackColor{0, 0, 0, 0};
inline constexpr RgbaColor WhiteColor{255, 255, 255, 0};
inline constexpr RgbaColor RedColor{255, 0, 0, 0};
inline constexpr RgbaColor GreyColor{127, 127, 127, 0};
// The key colour every new SkinBitmap starts with.
inline constexpr RgbaColor DefaultKeyColor{255, 255, 255, 0};
