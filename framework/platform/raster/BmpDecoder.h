// Windows bitmap files (a file header and a BITMAPINFOHEADER or a later version of it,
// uncompressed) with 1, 4 or 8 bits per pixel through a palette, or 24 or 32 bits of
// blue, green, red; bottom-up or top-down rows padded to 4 bytes. Anything else, or any
// file that is cut short, inconsistent or larger than MaxBmpSide on a side, is refused.
#pragma once

#include "Canvas.h"

#include <cstddef>
#include <cstdint>
#include <optional>

inline constexpr std::int32_t MaxBmpSide = 16384;

std::optional<Canvas> decodeBmp(const std::uint8_t* bytes, std::size_t size);
