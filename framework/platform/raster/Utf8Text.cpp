/*
 * Turns bytes into code points by trying a well-formed UTF-8 sequence at each position and, where
 * none starts there, taking the single byte as the code point of equal value.
 */
#include "Utf8Text.h"

#include <cstdint>

namespace {

// The length of the well-formed UTF-8 sequence at i, 0 when there is none.
std::size_t sequenceAt(const std::string& text, std::size_t i, char32_t& out)
{
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // ASCII, continuation bytes, C0, C1 and bytes above F4 are not accepted as leads and return 0,
    // and decodeText then keeps the byte as its own value, which for ASCII is the same character.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        value = value << 6 | (byte(i + k) & 0x3F);
    }
    // Overlong forms, values past U+10FFFF and surrogates are refused: E0 80 80 builds 0, below
    // the 0x800 minimum, so each byte is kept alone.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    out = value;
    return length;
}

}  // namespace

std::u32string decodeText(const std::string& text)
{
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t c = 0;
        const std::size_t length = sequenceAt(text, i, c);
        if (length == 0) {
            // Only one byte is consumed, so each continuation byte of a broken sequence is then
            // taken as a Latin-1 character of its own.
            out.push_back(static_cast<std::uint8_t>(text[i]));
            ++i;
        } else {
            out.push_back(c);
            i += length;
        }
    }
    return out;
}
