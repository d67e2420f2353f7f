// Random bits for the pattern and the keys at a bar start, from a source answering 0 to
// 32767 (15 bits) per draw.
#pragma once

#include <cstdint>

// 16 bits, step k on from bit k - 1: the first draw gives bits 0 to 14, the lowest bit
// of the second draw bit 15.
template <typename Random>
std::uint32_t randomPatternBits(Random& random)
{
    const auto low = static_cast<std::uint32_t>(random.next());
    const auto high = static_cast<std::uint32_t>(random.next());
    return (low | (high << 15)) & 0xFFFFu;
}

// Key i (C = 0 to B = 11) on from bit i of one draw.
template <typename Random>
std::uint32_t randomKeyBits(Random& random)
{
    return static_cast<std::uint32_t>(random.next()) & 0xFFFu;
}
