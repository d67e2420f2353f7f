/*
 * Checks the fast sine, cosine and arcsine approximations against the standard library. A
 * parameterised test samples each one evenly over its range and requires the worst absolute error
 * to stay under its tolerance. Separate tests pin exact values at 0 and at the range ends, and
 * require the sines to be exactly odd. For the float versions the reference is taken at the input
 * rounded to float, so input rounding does not count as approximation error.
 */
#include "dsp/FastMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Given to more digits than a double holds; it sets the range ends for the sine and cosine cases.
constexpr double kHalfPi = 1.570796326794896619231;

// One approximation under test: its reference, the closed range to sample and the bound on the
// largest absolute error.
struct Approximation {
    const char* name;
    double (*function)(double);
    double (*reference)(double);
    double low;
    double high;
    double tolerance;
};

class FastMathTest : public testing::TestWithParam<Approximation> {};

// Each stays within its series' error bound (plus float rounding for the float
// versions) over its whole valid range. The arcsine's largest error, 6.8e-5, is at 0.
TEST_P(FastMathTest, WithinTheSeriesBound)
{
    const Approximation& a = GetParam();
    // 4000 intervals with i running up to points inclusive, so 4001 points are sampled, both ends
    // among them.
    const int points = 4000;
    double worst = 0.0;
    for (int i = 0; i <= points; ++i) {
        // Multiplying before dividing, in double, makes i == points land exactly on high.
        const double x = a.low + (a.high - a.low) * i / points;
        worst = std::max(worst, std::fabs(a.function(x) - a.reference(x)));
    }
    EXPECT_LT(worst, a.tolerance);
}

// clang-format off
const Approximation kApproximations[] = {
    {"Sine",         [](double x) { return double{fastSine(static_cast<float>(x))}; },
                     [](double x) { return std::sin(static_cast<double>(static_cast<float>(x))); },      -kHalfPi, kHalfPi, 2.5e-7},
    {"SineShort",    [](double x) { return double{fastSineShort(static_cast<float>(x))}; },
                     [](double x) { return std::sin(static_cast<double>(static_cast<float>(x))); },      -kHalfPi, kHalfPi, 3.2e-4},
    {"Cosine",       [](double x) { return double{fastCosine(static_cast<float>(x))}; },
                     [](double x) { return std::cos(static_cast<double>(static_cast<float>(x))); },      -kHalfPi, kHalfPi, 2.5e-7},
    {"SineDouble",   [](double x) { return fastSineDouble(x); },
                     [](double x) { return std::sin(x); },                                               -kHalfPi, kHalfPi, 5e-8},
    {"CosineDouble", [](double x) { return fastCosineDouble(x); },
                     [](double x) { return std::cos(x); },                                               -kHalfPi, kHalfPi, 1e-8},
    {"Arcsine",      [](double x) { return fastArcsine(x); },
                     [](double x) { return std::asin(x); },                                               0.0,      1.0,     7e-5},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(FastMath, FastMathTest, testing::ValuesIn(kApproximations),
                         [](const testing::TestParamInfo<Approximation>& info) { return std::string(info.param.name); });

TEST(FastMath, ExactValues)
{
    // Exact equality: the result at 1 must be the float nearest pi/2, widened to double.
    EXPECT_EQ(fastArcsine(1.0), static_cast<double>(1.5707964f));
    EXPECT_NEAR(fastSine(static_cast<float>(kHalfPi)), 1.0f, 1e-6f);
    EXPECT_EQ(fastSine(0.0f), 0.0f);
    EXPECT_EQ(fastCosine(0.0f), 1.0f);
    EXPECT_EQ(fastCosineDouble(0.0), 1.0);
    EXPECT_EQ(fastSineDouble(0.0), 0.0);
    // Below 1 even at its peak, so that an arcsine of it stays finite.
    EXPECT_LT(fastSineDouble(kHalfPi), 1.0);
}

// The step of 1e-3 visits about 1571 points, and ASSERT stops at the first break, printing its x.
TEST(FastMath, SinesAreOdd)
{
    for (double x = 0.0; x <= kHalfPi; x += 1e-3) {
        ASSERT_EQ(fastSineDouble(-x), -fastSineDouble(x)) << x;
        ASSERT_EQ(fastSine(static_cast<float>(-x)), -fastSine(static_cast<float>(x))) << x;
    }
}

}  // namespace
