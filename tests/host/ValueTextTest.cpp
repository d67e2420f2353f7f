/*
 * Checks the text formatters used for parameter displays: floats cut to eight characters, integers
 * right-aligned, decibels from a linear gain, hertz and milliseconds from a sample rate, and a
 * bounded string copy. Each case formats into a zeroed 32-byte buffer and compares the text that
 * comes back.
 */
#include "host/ValueText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

std::string floatText(float value)
{
    // Zeroed so the text is terminated even where the formatter writes fewer bytes.
    char text[32] = {};
    valuetext::formatFloat(value, text);
    return text;
}

struct FloatCase {
    float value;
    const char* text;
};

void PrintTo(const FloatCase& c, std::ostream* os)
{
    *os << c.value << " -> \"" << c.text << '"';
}

class FormatFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloat, TruncatesToEightCharacters)
{
    EXPECT_EQ(floatText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Examples, FormatFloat,
                         ::testing::Values(FloatCase{0.0f, "0.000000"}, FloatCase{0.5f, "0.500000"},
                                           FloatCase{15.0f, "15.00000"}, FloatCase{100.0f, "100.0000"},
                                           FloatCase{-0.5f, "-0.50000"}, FloatCase{-1.25f, "-1.25000"},
                                           FloatCase{12345.678f, "12345.67"}, FloatCase{1234567.0f, "1234567."},
                                           FloatCase{0.001f, "0.001000"}, FloatCase{0.7f, "0.699999"},
                                           FloatCase{100000000.0f, "Huge!"}, FloatCase{-10000000.0f, "Huge!"},
                                           // Integer digits that do not fit before the point.
                                           FloatCase{10000000.0f, "10000000"}, FloatCase{-1000000.0f, "-1000000"},
                                           FloatCase{-9999999.0f, "-9999999"}));

TEST(FormatFloatInput, NonFiniteValuesGiveShortTexts)
{
    // Both infinities and 1e30 give "Huge!", and NaN gives "NaN".
    EXPECT_EQ(floatText(std::numeric_limits<float>::infinity()), "Huge!");
    EXPECT_EQ(floatText(-std::numeric_limits<float>::infinity()), "Huge!");
    EXPECT_EQ(floatText(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(floatText(1e30f), "Huge!");
}

std::string integerText(std::int32_t value)
{
    char text[32] = {};
    valuetext::formatInteger(value, text);
    return text;
}

TEST(FormatInteger, RightAlignsInSevenAndCutsToEight)
{
    // 42 is padded to seven characters; 99999999 fits in eight; 100000000 gives "Huge!"; a long
    // negative such as -123456789 is cut to its first eight characters.
    EXPECT_EQ(integerText(42), "     42");
    EXPECT_EQ(integerText(99999999), "99999999");
    EXPECT_EQ(integerText(100000000), "Huge!");
    EXPECT_EQ(integerText(-123456789), "-1234567");
    EXPECT_EQ(integerText(INT32_MIN), "-2147483");
}

TEST(FormatDecibels, LinearGainToDecibels)
{
    char text[32] = {};
    // A gain of 0.5 gives 20 log10(0.5), about -6.020599, cut to -6.02059; zero and negative gains
    // give "-oo".
    valuetext::formatDecibels(1.0f, text);
    EXPECT_STREQ(text, "0.000000");
    valuetext::formatDecibels(0.5f, text);
    EXPECT_STREQ(text, "-6.02059");
    valuetext::formatDecibels(0.0f, text);
    EXPECT_STREQ(text, "-oo");
    valuetext::formatDecibels(-1.0f, text);
    EXPECT_STREQ(text, "-oo");
}

TEST(FormatHertzAndMilliseconds, UseTheSampleRate)
{
    char text[32] = {};
    // 441 samples at 44100 Hz read as 10 ms; a zero sample rate gives "Huge!".
    valuetext::formatHertz(0.0f, 44100.0f, text);
    EXPECT_STREQ(text, "0.000000");
    valuetext::formatHertz(44100.0f, 44100.0f, text);
    EXPECT_STREQ(text, "1.000000");
    valuetext::formatMilliseconds(441.0f, 44100.0f, text);
    EXPECT_STREQ(text, "10.00000");
    valuetext::formatMilliseconds(441.0f, 0.0f, text);
    EXPECT_STREQ(text, "Huge!");
}

TEST(CopyText, KeepsTheTerminatorWithinCapacity)
{
    char text[8];
    // With a capacity of 8 the copy keeps seven characters and the terminator; a null source
    // leaves an empty string.
    valuetext::copyText(text, "0123456789", sizeof text);
    EXPECT_STREQ(text, "0123456");
    valuetext::copyText(text, nullptr, sizeof text);
    EXPECT_STREQ(text, "");
}

}  // namespace
