// The recursive sine: sin(2w), sin(3w)... from construction, a frequency change that
// keeps the phase (folded into the rising half while falling), the output limits and
// the lowest frequency.
#include "RecursiveSineOscillator.h"

#include "dsp/FastMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kRate = 44100.0f;
const double kPi = std::acos(-1.0);

double omega(double frequency)
{
    return 2.0 * kPi * frequency / 44100.0;
}

std::vector<float> run(RecursiveSineOscillator& oscillator, float frequency, std::size_t samples)
{
    std::vector<float> out(samples);
    for (float& v : out)
        v = oscillator.tick(frequency);
    return out;
}

TEST(RecursiveSineOscillator, StartsWithSinOfTwoW)
{
    RecursiveSineOscillator oscillator(kRate, 100.0f);
    const double w = omega(100.0);
    EXPECT_EQ(oscillator.y2(), 0.0);
    EXPECT_NEAR(oscillator.y1(), std::sin(w), 1e-9);
    EXPECT_EQ(oscillator.coefficient(), 2.0f * fastCosine(100.0f * 6.2831855f / kRate));
    // The float coefficient detunes the recursion slightly: the error grows with time.
    const std::vector<float> v = run(oscillator, 100.0f, 50);
    for (std::size_t k = 0; k < v.size(); ++k)
        EXPECT_NEAR(v[k], std::sin(static_cast<double>(k + 2) * w), 1e-5) << "tick " << k;
    EXPECT_NEAR(v[0], std::sin(2.0 * w), 1e-7);
}

TEST(RecursiveSineOscillator, OneTickPerSampleWithoutChange)
{
    // The recursion itself, checked on the state: b = c y1 - y2.
    RecursiveSineOscillator oscillator(kRate, 37.0f);
    for (int i = 0; i < 1000; ++i) {
        const double y1 = oscillator.y1();
        const double y2 = oscillator.y2();
        const double b = static_cast<double>(oscillator.coefficient()) * y1 - y2;
        const float limited = b > 1.0001 ? 1.0f : (b < -1.0001 ? -1.0f : static_cast<float>(b));
        ASSERT_EQ(oscillator.tick(37.0f), limited);
        ASSERT_EQ(oscillator.y1(), b);
        ASSERT_EQ(oscillator.y2(), y1);
    }
}

TEST(RecursiveSineOscillator, ContinuesWhileRising)
{
    RecursiveSineOscillator oscillator(kRate, 100.0f);
    run(oscillator, 100.0f, 49);  // the last value is sin(50 w), rising
    const double phase = 50.0 * omega(100.0);
    const double w2 = omega(200.0);
    const std::vector<float> v = run(oscillator, 200.0f, 20);
    EXPECT_EQ(oscillator.frequency(), 200.0f);
    // The polynomial arcsine is good to about 5e-5 in phase.
    for (std::size_t k = 0; k < v.size(); ++k)
        EXPECT_NEAR(v[k], std::sin(phase + static_cast<double>(k + 1) * w2), 2e-4) << "tick " << k;
}

TEST(RecursiveSineOscillator, RetracesUpwardsWhileFalling)
{
    RecursiveSineOscillator oscillator(kRate, 100.0f);
    const std::vector<float> before = run(oscillator, 100.0f, 149);  // sin(150 w), falling
    const double phase = 150.0 * omega(100.0);
    ASSERT_GT(phase, kPi / 2.0);
    ASSERT_LT(before[148], before[147]);
    const double w2 = omega(200.0);
    // The arcsine folds the phase into the rising half: pi - phase.
    const std::vector<float> v = run(oscillator, 200.0f, 10);
    EXPECT_GT(v[0], before[148]);
    for (std::size_t k = 0; k < v.size(); ++k)
        EXPECT_NEAR(v[k], std::sin(kPi - phase + static_cast<double>(k + 1) * w2), 5e-4) << "tick " << k;
}

TEST(RecursiveSineOscillator, SetFrequencyAnswersTheCurrentValue)
{
    RecursiveSineOscillator oscillator(kRate, 100.0f);
    run(oscillator, 100.0f, 30);
    const double r = oscillator.setFrequency(300.0f);
    EXPECT_NEAR(r, std::sin(31.0 * omega(100.0) + omega(300.0)), 2e-4);
    EXPECT_NEAR(oscillator.y1(), r, 1e-4);
    EXPECT_EQ(oscillator.frequency(), 300.0f);
    EXPECT_EQ(oscillator.coefficient(), 2.0f * fastCosine(300.0f * 6.2831855f / kRate));
}

TEST(RecursiveSineOscillator, NonPositiveFrequenciesBecomeATenThousandthHertz)
{
    for (float frequency : {0.0f, -0.0f, -5.0f, -1e30f}) {
        RecursiveSineOscillator oscillator(kRate, 10.0f);
        run(oscillator, 10.0f, 100);
        EXPECT_TRUE(std::isfinite(oscillator.setFrequency(frequency)));
        EXPECT_EQ(oscillator.frequency(), 0.0001f) << frequency;
        // Each tick with the refused frequency recomputes the state; it stays finite.
        for (float v : run(oscillator, frequency, 100))
            ASSERT_TRUE(std::isfinite(v));
        EXPECT_EQ(oscillator.frequency(), 0.0001f);
    }
}

// Just above 5 Hz the float coefficient lets the amplitude grow about 5% past 1.
constexpr float kDriftingFrequency = 5.1f;

TEST(RecursiveSineOscillator, OutputIsLimited)
{
    RecursiveSineOscillator oscillator(kRate, kDriftingFrequency);
    double largest = 0.0;
    for (int i = 0; i < 44100; ++i) {
        const float v = oscillator.tick(kDriftingFrequency);
        largest = std::max(largest, std::fabs(oscillator.y1()));
        ASSERT_LE(std::fabs(v), 1.0001f) << i;
        if (oscillator.y1() > 1.0001) {
            ASSERT_EQ(v, 1.0f) << i;
        }
        if (oscillator.y1() < -1.0001) {
            ASSERT_EQ(v, -1.0f) << i;
        }
    }
    EXPECT_GT(largest, 1.01) << "the case this test is about";
}

TEST(RecursiveSineOscillator, FrequencyChangeAboveOneStaysFinite)
{
    RecursiveSineOscillator oscillator(kRate, kDriftingFrequency);
    int i = 0;
    while (oscillator.y1() <= 1.0 && i++ < 44100)
        oscillator.tick(kDriftingFrequency);
    ASSERT_GT(oscillator.y1(), 1.0);
    // The arcsine of y1 limited to 1: the phase of the top, one step further.
    const float v = oscillator.tick(7.3f);
    EXPECT_NEAR(v, std::cos(omega(7.3)), 1e-4);
    for (float x : run(oscillator, 7.3f, 10000)) {
        ASSERT_TRUE(std::isfinite(x));
        ASSERT_LE(std::fabs(x), 1.0001f);
    }
}

TEST(RecursiveSineOscillator, OutputStaysWithinTheLimitAcrossTheRange)
{
    for (float frequency : {5.0001f, 5.5f, 6.6f, 20.0f, 58.0f, 117.0f}) {
        RecursiveSineOscillator oscillator(kRate, 1.0f);
        for (int i = 0; i < 50000; ++i) {
            // A frequency change every 1000 samples, as automation would bring.
            const float f = (i / 1000) % 2 == 0 ? frequency : frequency * 1.5f;
            const float v = oscillator.tick(f);
            ASSERT_LE(std::fabs(v), 1.0001f) << frequency << " Hz, sample " << i;
        }
    }
}

}  // namespace
