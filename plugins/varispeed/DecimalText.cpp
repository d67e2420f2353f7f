#include "DecimalText.h"

#include <charconv>
#include <limits>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips a run of digits; answers whether there was one.
bool skipDigits(const char*& p)
{
    const char* start = p;
    while (isDigit(*p))
        ++p;
    return p != start;
}

}  // namespace

double parseDecimalText(const char* text)
{
    if (!text)
        return 0.0;
    const char* p = text;
    while (isSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // The unsigned number runs from here; std::from_chars takes no sign of its own.
    const char* const begin = p;
    bool digits = skipDigits(p);
    if (*p == '.') {
        ++p;
        digits = skipDigits(p) || digits;
    }
    if (!digits)
        return 0.0;
    bool smallExponent = false;
    if (*p == 'e' || *p == 'E') {
        const char* exponent = p + 1;
        const bool minus = *exponent == '-';
        if (*exponent == '+' || *exponent == '-')
            ++exponent;
        if (skipDigits(exponent)) {
            smallExponent = minus;
            p = exponent;
        }
    }
    double value = 0.0;
    const std::errc error = std::from_chars(begin, p, value, std::chars_format::general).ec;
    // A typed text holds at most 255 characters, too few for a mantissa alone to leave
    // the range: only the exponent's sign says which way it went.
    if (error == std::errc::result_out_of_range)
        value = smallExponent ? 0.0 : std::numeric_limits<double>::infinity();
    else if (error != std::errc())
        value = 0.0;
    return negative ? -value : value;
}
