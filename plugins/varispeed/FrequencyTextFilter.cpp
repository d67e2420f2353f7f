/*
 * Copies the field's text for drawing, or "1.0" in its place.
 */
#include "FrequencyTextFilter.h"

#include <cstdio>
#include <cstring>

void frequencyTextFilter(const char* text, char* shown)
{
    constexpr std::size_t kShownBytes = 256;
    // A null or empty text counts as a number and is drawn empty.
    const bool number = !text || text[0] == '\0' || std::strchr("01234567890.", text[0]) != nullptr;
    std::snprintf(shown, kShownBytes, "%s", number ? (text ? text : "") : "1.0");
}
