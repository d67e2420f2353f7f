/*
 * Formats numbers into texts of at most 8 characters. formatFloat builds the integer digits right
 * to left in a local buffer, then appends truncated fraction digits until the width is used. The
 * decibel, hertz and millisecond formatters convert their value and hand it to formatFloat;
 * integers are right-aligned to 7 places, and values too large read "Huge!".
 */
#include "ValueText.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace valuetext {

namespace {

constexpr int kWidth = 8;

int digitOf(double v)
{
    // Last digit of the whole part, e.g. 47.9 gives 7; callers multiply by 0.1 to reach the next
    // digit.
    return static_cast<int>(std::fmod(v, 10.0));
}

void writeHuge(char* text)
{
    std::strcpy(text, "Huge!");
}

}  // namespace

void formatFloat(float value, char* text)
{
    if (!text)
        return;
    double v = value;
    if (std::isnan(v)) {
        std::strcpy(text, "NaN");
        return;
    }
    int count = 0;
    bool negative = false;
    if (v < 0) {
        negative = true;
        v = -v;
        count = 1;
        // A negative value gives one place to the sign, hence a threshold ten times lower.
        if (v > 9999999) {
            writeHuge(text);
            return;
        }
    } else if (v > 99999999) {
        writeHuge(text);
        return;
    }

    // The integer part is built from the right, in front of the point.
    char buffer[24];
    int start = 16;
    buffer[start] = '\0';
    buffer[--start] = '.';
    ++count;
    double integ = std::floor(v);
    buffer[--start] = static_cast<char>('0' + digitOf(integ));
    integ *= 0.1;
    ++count;
    while (integ >= 1 && count < kWidth) {
        buffer[--start] = static_cast<char>('0' + digitOf(integ));
        integ *= 0.1;
        ++count;
    }
    // integ still 1 or more means the width ran out, e.g. 12345678 fills 7 digits, so all 8 are
    // printed without a point.
    if (integ >= 1) {
        // More integer digits than fit before the point: show the whole number without one.
        std::snprintf(text, kWidth + 1, negative ? "-%.0f" : "%.0f", std::floor(v));
        return;
    }
    if (negative)
        buffer[--start] = '-';
    std::strcpy(text, buffer + start);
    if (count >= kWidth)
        return;

    const int n = kWidth - count;
    // The fraction is scaled to n digits and written from the last back; e.g. 3.5 leaves "3." and
    // n = 6, so m = 500000 gives "3.500000".
    double m = std::fmod(v, 1.0) * std::pow(10.0, n);
    char* fraction = text + std::strlen(text);
    for (int i = n - 1; i >= 0; --i) {
        int digit = 0;
        if (m > 0) {
            digit = digitOf(m);
            m *= 0.1;
        }
        fraction[i] = static_cast<char>('0' + digit);
    }
    fraction[n] = '\0';
}

void formatInteger(std::int32_t value, char* text)
{
    if (!text)
        return;
    if (value >= 100000000) {
        writeHuge(text);
        return;
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%7d", static_cast<int>(value));
    copyText(text, buffer, kWidth + 1);
}

void formatDecibels(float value, char* text)
{
    if (!text)
        return;
    if (value <= 0) {
        std::strcpy(text, "-oo");
        return;
    }
    const float decibels = static_cast<float>(20.0 * std::log10(static_cast<double>(value)));
    formatFloat(decibels, text);
}

void formatHertz(float periodSamples, float sampleRate, char* text)
{
    if (periodSamples == 0.0f)
        formatFloat(0.0f, text);
    else
        formatFloat(sampleRate / periodSamples, text);
}

void formatMilliseconds(float lengthSamples, float sampleRate, char* text)
{
    formatFloat((lengthSamples * 1000.0f) / sampleRate, text);
}

void copyText(char* destination, const char* source, int capacity)
{
    if (!destination || capacity <= 0)
        return;
    int i = 0;
    if (source) {
        for (; i < capacity - 1 && source[i] != '\0'; ++i)
            destination[i] = source[i];
    }
    destination[i] = '\0';
}

}  // namespace valuetext
