// The tuned delay line: its length, its tuning to the pitch value, the feedback limiter
// and the guard that keeps non-finite numbers out of the line.
#include "PitchedDelayLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float kMiddleC = 261.62558f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The returned values of a unit impulse followed by silence.
std::vector<float> impulseResponse(PitchedDelayLine& line, float gain, float pitchValue, int samples)
{
    std::vector<float> out(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i)
        out[static_cast<std::size_t>(i)] = line.processSample(i == 0 ? 1.0f : 0.0f, gain, pitchValue);
    return out;
}

// Samples from the impulse to the first non-zero return.
int firstEcho(const std::vector<float>& response)
{
    for (std::size_t i = 0; i < response.size(); ++i) {
        if (response[i] != 0.0f)
            return static_cast<int>(i);
    }
    return -1;
}

// Fractional distance from the write position back to the read position.
float readDelay(const PitchedDelayLine& line)
{
    float delay = line.writePosition() - line.readPosition();
    if (delay < 0.0f)
        delay += static_cast<float>(line.size());
    return delay;
}

TEST(PitchedDelayLine, HoldsOnePeriodOfMiddleCPlusOne)
{
    for (float rate : {44100.0f, 48000.0f, 96000.0f, 11025.5f, 192000.0f}) {
        PitchedDelayLine line(rate);
        EXPECT_EQ(line.size(), static_cast<std::uint32_t>(rate / kMiddleC + 1.0f)) << rate;
        EXPECT_EQ(line.sampleRate(), rate);
        EXPECT_EQ(line.currentFrequency(), kMiddleC);
        EXPECT_EQ(line.period(), rate / kMiddleC);
    }
    EXPECT_EQ(PitchedDelayLine(44100.0f).size(), 169u);
    EXPECT_EQ(PitchedDelayLine(48000.0f).size(), 184u);
}

TEST(PitchedDelayLine, StartsWithTheWholeTableAsDelay)
{
    // Read and write positions start together, so middle C (the start value) delays by
    // the table length until the note first changes.
    PitchedDelayLine line(44100.0f);
    const auto response = impulseResponse(line, 0.25f, 0.0f, 400);
    EXPECT_EQ(firstEcho(response), 169);
    EXPECT_EQ(response[169], 0.5f);  // twice the input, times the gain
    EXPECT_EQ(response[170], 0.0f);
    EXPECT_EQ(response[338], 0.125f);  // and again, recirculated
}

TEST(PitchedDelayLine, ANoteChangeSetsTheExactPeriod)
{
    PitchedDelayLine line(44100.0f);
    line.processSample(0.0f, 0.0f, 3.0f / 23.0f);
    EXPECT_EQ(line.currentFrequency(), 311.126984f);
    EXPECT_EQ(line.period(), 44100.0f / 311.126984f);
    EXPECT_NEAR(readDelay(line), line.period(), 1e-3);

    line.processSample(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(line.currentFrequency(), kMiddleC);
    EXPECT_EQ(line.period(), 44100.0f / kMiddleC);
    EXPECT_NEAR(line.period(), 168.5615, 1e-4);
}

TEST(PitchedDelayLine, BackAtMiddleCAnImpulseReturnsAfter168Point56Samples)
{
    PitchedDelayLine line(44100.0f);
    line.processSample(0.0f, 0.0f, 3.0f / 23.0f);
    line.processSample(0.0f, 0.0f, 0.0f);
    const float gain = 0.5f;
    const auto response = impulseResponse(line, gain, 0.0f, 200);
    // Linear interpolation splits the echo between samples 168 and 169 by the fraction
    // of the period.
    EXPECT_EQ(firstEcho(response), 168);
    const double fraction = 44100.0 / 261.62558 - 168.0;
    EXPECT_NEAR(response[168], 2.0 * gain * (1.0 - fraction), 1e-4);
    EXPECT_NEAR(response[169], 2.0 * gain * fraction, 1e-4);
    EXPECT_EQ(response[170], 0.0f);
}

TEST(PitchedDelayLine, SelectedNotesSetTheirPeriods)
{
    struct NoteCase {
        float pitchValue;
        float hertz;
    };
    for (const NoteCase& c : {NoteCase{3.0f / 23.0f, 311.126984f}, NoteCase{6.0f / 23.0f, 369.994415f},
                              NoteCase{9.0f / 23.0f, 440.0f}, NoteCase{0.0f / 23.0f + 0.5f, 493.883301f},
                              NoteCase{11.0f / 23.0f + 0.5f, 932.327515f}}) {
        PitchedDelayLine line(44100.0f);
        line.processSample(0.0f, 0.0f, c.pitchValue);
        EXPECT_EQ(line.currentFrequency(), c.hertz) << c.pitchValue;
        EXPECT_EQ(line.period(), 44100.0f / c.hertz) << c.pitchValue;
    }
}

TEST(PitchedDelayLine, At48000MiddleCDelays48000Over261Point62558)
{
    PitchedDelayLine line(48000.0f);
    EXPECT_EQ(firstEcho(impulseResponse(line, 0.5f, 0.0f, 300)), 184);
    line.processSample(0.0f, 0.0f, 9.0f / 23.0f);
    line.processSample(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(line.period(), 48000.0f / kMiddleC);
    EXPECT_NEAR(line.period(), 183.46829, 1e-4);
}

struct LimiterCase {
    float delayed;
    float gain;
    float returned;
};

void PrintTo(const LimiterCase& c, std::ostream* os)
{
    *os << c.delayed << " x " << c.gain;
}

class Limiter : public ::testing::TestWithParam<LimiterCase> {};

TEST_P(Limiter, HalvesThenHolds)
{
    const LimiterCase c = GetParam();
    PitchedDelayLine line(44100.0f);
    line.setEntry(0, c.delayed);
    const float input = 0.25f;
    EXPECT_EQ(line.processSample(input, c.gain, 0.0f), c.returned);
    // The line keeps the returned value plus twice the input.
    EXPECT_EQ(line.entry(0), c.returned + 2.0f * input);
}

INSTANTIATE_TEST_SUITE_P(
    Products, Limiter,
    ::testing::Values(LimiterCase{3.0f, 1.0f, 0.999f},     // halved to 1.5, then held
                      LimiterCase{1.6f, 1.0f, 0.8f},       // halved
                      LimiterCase{-1.0f, 1.0f, -1.0f},     // at the limit: kept
                      LimiterCase{1.0f, 1.0f, 1.0f},       //
                      LimiterCase{2.0f, 1.0f, 1.0f},       // halved exactly onto the limit
                      LimiterCase{-1.6f, 1.0f, -0.8f},     //
                      LimiterCase{-3.0f, 1.0f, -0.999f},   //
                      LimiterCase{-2.5f, 1.0f, -0.999f},   // halved to -1.25, then held
                      LimiterCase{4.0f, 0.5f, 1.0f},       // the product counts
                      LimiterCase{0.5f, 1.0f, 0.5f},       //
                      LimiterCase{3.0f, 0.0f, 0.0f},       // no feedback
                      LimiterCase{1e30f, 1.0f, 0.999f},    //
                      LimiterCase{-1e30f, 1.0f, -0.999f}));

TEST(PitchedDelayLine, LoudInputAtFullFeedbackStaysWithinOne)
{
    PitchedDelayLine line(44100.0f);
    std::uint32_t noise = 1;
    for (int i = 0; i < 20000; ++i) {
        noise = noise * 1664525u + 1013904223u;
        const float x = (static_cast<float>(noise >> 8) / 8388608.0f - 1.0f) * 10.0f;
        const float r = line.processSample(x, 1.0f, i < 5000 ? 0.0f : 5.0f / 23.0f);
        ASSERT_LE(r, 1.0f) << i;
        ASSERT_GE(r, -1.0f) << i;
    }
}

// A NaN compares false with everything and would pass the limiter; it and any written
// value that is not finite go in as silence instead.
TEST(PitchedDelayLine, ANaNInTheLineRecirculatesAsSilence)
{
    for (float gain : {1.0f, 0.5f}) {
        PitchedDelayLine line(44100.0f);
        line.setEntry(0, kNaN);
        EXPECT_EQ(line.processSample(0.25f, gain, 0.0f), 0.0f);
        EXPECT_EQ(line.entry(0), 0.5f);
    }
    // An infinity reads as a NaN (the interpolation multiplies it by 0).
    for (float gain : {1.0f, 0.0f}) {
        PitchedDelayLine line(44100.0f);
        line.setEntry(0, kInfinity);
        EXPECT_EQ(line.processSample(0.0f, gain, 0.0f), 0.0f);
        EXPECT_EQ(line.entry(0), 0.0f);
    }
}

TEST(PitchedDelayLine, NonFiniteWritesGoInAsSilence)
{
    for (float input : {kNaN, kInfinity, -kInfinity, 3e38f, -2e38f}) {
        PitchedDelayLine line(44100.0f);
        line.setEntry(0, 1.0f);
        EXPECT_EQ(line.processSample(input, 0.5f, 0.0f), 0.5f) << input;
        EXPECT_EQ(line.entry(0), 0.0f) << input;
    }
    // The largest input whose double is still finite goes in unchanged.
    PitchedDelayLine line(44100.0f);
    EXPECT_EQ(line.processSample(1.5e38f, 1.0f, 0.0f), 0.0f);
    EXPECT_EQ(line.entry(0), 3e38f);
}

TEST(PitchedDelayLine, AfterANaNInputEveryReturnIsFinite)
{
    // With a fractional period the interpolation reads each entry twice; nothing of the
    // bad sample may come back.
    PitchedDelayLine line(44100.0f);
    line.processSample(0.0f, 0.0f, 4.0f / 23.0f);
    for (int i = 0; i < 5000; ++i) {
        const float x = i == 100 ? kNaN : (i == 300 ? kInfinity : std::sin(0.05f * static_cast<float>(i)));
        const float r = line.processSample(x, 1.0f, 4.0f / 23.0f);
        ASSERT_TRUE(std::isfinite(r)) << i;
    }
    for (std::uint32_t e = 0; e < line.size(); ++e)
        EXPECT_TRUE(std::isfinite(line.entry(e))) << e;
}

}  // namespace
