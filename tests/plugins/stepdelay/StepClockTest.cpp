// The sixteenth-note clock: when it begins steps, at which tempo, and after a reset.
#include "StepClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The samples (counted from 0) at which ticks begin a step, over a number of ticks.
std::vector<std::int64_t> stepStarts(StepClock& clock, float tempo, std::int64_t ticks)
{
    std::vector<std::int64_t> starts;
    for (std::int64_t i = 0; i < ticks; ++i) {
        if (clock.tick(tempo))
            starts.push_back(i);
    }
    return starts;
}

TEST(StepClock, IncrementIsFourBeatsPerSixteenthOverSixtyTimesTheRate)
{
    StepClock clock(44100.0f, 125.0f);
    const float expected = 1.0f / ((44100.0f / (125.0f * 0.016666668f)) * 0.25f);
    EXPECT_EQ(clock.increment(), expected);
    EXPECT_EQ(clock.stepIncrement(), expected);
    EXPECT_NEAR(1.0 / clock.increment(), 5292.0, 0.01);
    EXPECT_EQ(clock.phase(), 0.0f);
    EXPECT_TRUE(clock.fired());
    EXPECT_TRUE(clock.restartPending());
}

TEST(StepClock, ANewClockBeginsAStepAtItsFirstTick)
{
    StepClock clock(44100.0f, 125.0f);
    EXPECT_TRUE(clock.tick(125.0f));
    EXPECT_FALSE(clock.restartPending());
    EXPECT_EQ(clock.phase(), clock.increment());
    EXPECT_FALSE(clock.tick(125.0f));
    EXPECT_FALSE(clock.fired());
}

struct TimingCase {
    float rate;
    float tempo;
    double samplesPerStep;
};

void PrintTo(const TimingCase& c, std::ostream* os)
{
    *os << c.tempo << " bpm at " << c.rate << " Hz";
}

class StepTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(StepTiming, StepsLastASixteenthNote)
{
    const TimingCase c = GetParam();
    StepClock clock(c.rate, c.tempo);
    const int steps = 64;
    auto starts = stepStarts(clock, c.tempo, static_cast<std::int64_t>(c.samplesPerStep * (steps + 0.5)));
    ASSERT_GE(starts.size(), static_cast<std::size_t>(steps + 1));
    starts.resize(static_cast<std::size_t>(steps + 1));
    EXPECT_EQ(starts[0], 0);
    // The phase sums 32-bit increments, whose roundings lengthen a step by a fraction of
    // a sample (5292.17 at 125 beats per minute, 5512.92 at 120).
    const double average = static_cast<double>(starts.back() - starts.front()) / steps;
    EXPECT_NEAR(average, c.samplesPerStep, c.samplesPerStep * 2.5e-4);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const std::int64_t length = starts[i] - starts[i - 1];
        EXPECT_NEAR(static_cast<double>(length), average, 1.0) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Tempos, StepTiming,
                         ::testing::Values(TimingCase{44100.0f, 125.0f, 5292.0}, TimingCase{44100.0f, 120.0f, 5512.5},
                                           TimingCase{48000.0f, 120.0f, 6000.0}, TimingCase{96000.0f, 90.0f, 16000.0},
                                           TimingCase{44100.0f, 25.0f, 26460.0}));

TEST(StepClock, AResetBeginsAStepAtTheNextTick)
{
    StepClock clock(44100.0f, 125.0f);
    stepStarts(clock, 125.0f, 3000);
    clock.reset();
    EXPECT_EQ(clock.phase(), 0.0f);
    EXPECT_TRUE(clock.fired());
    EXPECT_TRUE(clock.restartPending());
    EXPECT_TRUE(clock.tick(125.0f));
    EXPECT_EQ(clock.phase(), clock.increment());
    // The next step is a full step later.
    const auto starts = stepStarts(clock, 125.0f, 6000);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(static_cast<double>(starts[0] + 1), 5292.0, 1.0);
}

TEST(StepClock, ATempoChangeTakesEffectAtOnce)
{
    StepClock clock(44100.0f, 125.0f);
    clock.tick(125.0f);
    clock.tick(250.0f);
    EXPECT_EQ(clock.tempo(), 250.0f);
    EXPECT_EQ(clock.increment(), 1.0f / ((44100.0f / (250.0f * 0.016666668f)) * 0.25f));
    const auto starts = stepStarts(clock, 250.0f, 2700);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(static_cast<double>(starts[0]), 2645.0, 2.0);
}

TEST(StepClock, APendingRestartOutlivesAPhaseWrap)
{
    // A tempo so high that one tick passes a whole step: the wrap begins a step and the
    // restart stays pending, so the next tick begins one too.
    StepClock clock(44100.0f, 125.0f);
    clock.tick(125.0f);
    clock.reset();
    const float fast = 44100.0f * 60.0f / 4.0f * 1.25f;
    EXPECT_TRUE(clock.tick(fast));
    EXPECT_TRUE(clock.restartPending());
    EXPECT_LT(clock.phase(), 1.0f);
    EXPECT_TRUE(clock.tick(125.0f));
    EXPECT_FALSE(clock.restartPending());
    EXPECT_FALSE(clock.tick(125.0f));
}

TEST(StepClock, ExtremeTemposKeepThePhaseInRange)
{
    StepClock clock(44100.0f, 125.0f);
    for (float tempo : {1e9f, 9.2e14f, 25.0f}) {
        for (int i = 0; i < 100; ++i) {
            clock.tick(tempo);
            ASSERT_GE(clock.phase(), 0.0f) << tempo;
            ASSERT_LT(clock.phase(), 1.0f) << tempo;
        }
    }
}

}  // namespace
