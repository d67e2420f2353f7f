#include "dsp/SineTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kTwoPi = 6.283185307179586476925;

std::uint32_t bitsOf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::vector<float> ticks(SineTable& table, float frequency, int count)
{
    std::vector<float> values(count);
    for (float& v : values)
        v = table.tickAt(frequency);
    return values;
}

// The table must be bit-identical on every target. Reference values are sin(i * 2^-11
// * 6.2831855f) evaluated to 200 bits and rounded once to float.
TEST(SineTableFill, MatchesTheCorrectlyRoundedSine)
{
    SineTable table(44100.0f, 440.0f);
    EXPECT_EQ(table.size(), 2048u);
    EXPECT_EQ(table.writePosition(), 2048.0f);
    EXPECT_EQ(table.readPosition(), 0.0f);

    struct Spot {
        std::uint32_t index;
        std::uint32_t bits;
    };
    const Spot spots[] = {{0, 0x00000000}, {1, 0x3b490fc6},    {256, 0x3f3504f3},  {512, 0x3f800000}, {700, 0x3f5695e4},
                          {1024, 0xb3bbbd2e}, {1025, 0xbb49113e}, {1536, 0xbf800000}, {2047, 0xbb490cd7}};
    for (const Spot& s : spots)
        EXPECT_EQ(bitsOf(table.entry(s.index)), s.bits) << "entry " << s.index;

    // FNV-1a over the little-endian bytes of all 2048 bit patterns.
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (std::uint32_t i = 0; i < table.size(); ++i) {
        const std::uint32_t bits = bitsOf(table.entry(i));
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= (bits >> (8 * byte)) & 0xFFu;
            hash *= 0x100000001b3u;
        }
    }
    EXPECT_EQ(hash, 0x158c979a013fb6e1u);
}

TEST(SineTableTick, OneHertzRunsOnePeriodInRateSamples)
{
    SineTable table(44100.0f, 1.0f);
    EXPECT_EQ(table.increment(), 2048.0f / 44100.0f);
    const std::vector<float> values = ticks(table, 1.0f, 44100);
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_GT(values[1], 0.0f);
    EXPECT_NEAR(values[11025], 1.0f, 1e-5f);
    EXPECT_NEAR(values[22050], 0.0f, 1e-3f);
    // The float phase drifts by a few samples over a period.
    std::size_t crossing = 1;
    while (crossing < values.size() && values[crossing] > 0.0f)
        ++crossing;
    EXPECT_NEAR(static_cast<double>(crossing), 22050.0, 5.0);
    // Extending the line past an entry overshoots the peak only by a few millionths.
    EXPECT_LT(*std::max_element(values.begin(), values.end()), 1.000005f);
    EXPECT_GT(*std::min_element(values.begin(), values.end()), -1.000005f);

    table.resetPhase();
    EXPECT_EQ(table.readPosition(), 0.0f);
    EXPECT_EQ(table.tickAt(1.0f), 0.0f);
}

struct Tuning {
    float rate;
    float frequency;
};

class SineTableAccuracyTest : public testing::TestWithParam<Tuning> {};

// Against the exact sine at the phase the table holds: the table and its linear
// interpolation (extended below each entry's midpoint) stay within 4e-6.
TEST_P(SineTableAccuracyTest, FollowsTheSineOfItsPhase)
{
    const Tuning t = GetParam();
    SineTable table(t.rate, t.frequency);
    EXPECT_EQ(table.increment(), 2048.0f / (t.rate / t.frequency));
    double worst = 0.0;
    for (int n = 0; n < 8192; ++n) {
        const double phase = table.readPosition();
        const double error = std::fabs(table.tickAt(t.frequency) - std::sin(kTwoPi * phase / 2048.0));
        worst = std::max(worst, error);
    }
    EXPECT_LT(worst, 4e-6);
}

INSTANTIATE_TEST_SUITE_P(SineTable, SineTableAccuracyTest,
                         testing::Values(Tuning{44100.0f, 1.0f}, Tuning{44100.0f, 440.0f}, Tuning{48000.0f, 1000.5f},
                                         Tuning{44100.0f, 15000.0f}, Tuning{96000.0f, 7.0f}),
                         [](const testing::TestParamInfo<Tuning>& info) {
                             return "Rate" + std::to_string(static_cast<int>(info.param.rate)) + "Hz" +
                                    std::to_string(static_cast<int>(info.param.frequency * 10.0f)) + "Tenths";
                         });

TEST(SineTableTick, FrequencyChangeKeepsThePhase)
{
    SineTable table(44100.0f, 440.0f);
    ticks(table, 440.0f, 100);
    const float phase = table.readPosition();
    ASSERT_LT(phase, 2048.0f);
    table.tickAt(880.0f);
    EXPECT_EQ(table.frequency(), 880.0f);
    EXPECT_EQ(table.increment(), 2048.0f / (44100.0f / 880.0f));
    EXPECT_EQ(table.readPosition(), phase + table.increment());
}

TEST(SineTableRebuild, BehavesAsANewTable)
{
    SineTable table(44100.0f, 440.0f);
    ticks(table, 440.0f, 1000);
    table.readGated(3.0f, 0.0f, 1.0f);
    table.setEntry(7, 5.0f);

    table.rebuild(48000.0f, 3.0f);
    SineTable fresh(48000.0f, 3.0f);
    EXPECT_EQ(table.rate(), 48000.0f);
    EXPECT_EQ(table.writePosition(), 2048.0f);
    EXPECT_EQ(table.direction(), SampleTable::kForwards);
    EXPECT_FALSE(table.gateHeld());
    EXPECT_FALSE(table.playing());
    EXPECT_EQ(table.entry(7), fresh.entry(7));
    EXPECT_EQ(ticks(table, 3.0f, 3000), ticks(fresh, 3.0f, 3000));
}

class SineTableHostileFrequencyTest : public testing::TestWithParam<float> {};

// A bad frequency may produce any value but must stay inside the table; once the
// phase is reset the oscillator runs exactly as a new one.
TEST_P(SineTableHostileFrequencyTest, RecoversAfterResetPhase)
{
    SineTable table(44100.0f, 440.0f);
    ticks(table, GetParam(), 100);
    table.resetPhase();
    SineTable fresh(44100.0f, 440.0f);
    EXPECT_EQ(ticks(table, 440.0f, 100), ticks(fresh, 440.0f, 100));
}

INSTANTIATE_TEST_SUITE_P(SineTable, SineTableHostileFrequencyTest,
                         testing::Values(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                         -std::numeric_limits<float>::infinity(), 0.0f, -440.0f, 1e30f));

}  // namespace
