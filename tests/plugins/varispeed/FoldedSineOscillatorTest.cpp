// The folded sine: one period every rate / frequency samples from a phase that climbs
// and falls through a quarter wave, frequency changes that keep the phase, and what
// frequencies of 0 and below do to it.
#include "FoldedSineOscillator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kRate = 44100.0f;

std::vector<float> run(FoldedSineOscillator& oscillator, float frequency, std::size_t samples)
{
    std::vector<float> out(samples);
    for (float& v : out)
        v = oscillator.tick(frequency);
    return out;
}

std::size_t indexOfMax(const std::vector<float>& v, std::size_t from, std::size_t to)
{
    return static_cast<std::size_t>(std::max_element(v.begin() + from, v.begin() + to) - v.begin());
}

std::size_t indexOfMin(const std::vector<float>& v, std::size_t from, std::size_t to)
{
    return static_cast<std::size_t>(std::min_element(v.begin() + from, v.begin() + to) - v.begin());
}

TEST(FoldedSineOscillator, OnePeriodPerSecondAtOneHertz)
{
    FoldedSineOscillator oscillator(kRate, 1.0f);
    const std::vector<float> v = run(oscillator, 1.0f, 4 * 44100);
    EXPECT_EQ(v[0], 0.0f);
    // Quarter points. The phase moves in float steps of 2 pi / 44100, whose rounding
    // stretches each quarter wave by a few samples.
    const std::size_t top = indexOfMax(v, 0, 22050);
    EXPECT_NEAR(static_cast<double>(top), 11025.0, 2.0);
    EXPECT_NEAR(v[top], 1.0f, 1e-6f);
    const std::size_t bottom = indexOfMin(v, 22050, 44100);
    EXPECT_NEAR(static_cast<double>(bottom), 33075.0, 12.0);
    EXPECT_NEAR(v[bottom], -1.0f, 1e-6f);
    // Zero crossings, downwards at odd half periods and upwards at even ones.
    std::vector<std::size_t> crossings;
    for (std::size_t i = 1; i < v.size(); ++i) {
        if ((v[i - 1] < 0.0f) != (v[i] < 0.0f))
            crossings.push_back(i);
    }
    ASSERT_EQ(crossings.size(), 7u);
    for (std::size_t k = 0; k < crossings.size(); ++k) {
        EXPECT_NEAR(static_cast<double>(crossings[k]), 22050.0 * static_cast<double>(k + 1), 0.0005 * 22050 * (k + 1))
            << "crossing " << k;
        EXPECT_LT(std::fabs(v[crossings[k]]), 2e-4f);
    }
    for (std::size_t k = 2; k < crossings.size(); ++k)
        EXPECT_EQ(crossings[k] - crossings[k - 2], crossings[1]) << "every period is as long as the first";
}

TEST(FoldedSineOscillator, TurnsSymmetricallyAtThePeaks)
{
    FoldedSineOscillator oscillator(kRate, 100.0f);
    const float increment = oscillator.increment();
    std::vector<float> phases;
    for (int i = 0; i < 2000; ++i) {
        phases.push_back(oscillator.phase());
        oscillator.tick(100.0f);
    }
    // Phases p, p + increment, p, p - increment around the top (within a rounding).
    int turns = 0;
    for (std::size_t i = 1; i + 2 < phases.size(); ++i) {
        if (phases[i] >= 1.5707964f) {
            ++turns;
            EXPECT_NEAR(phases[i - 1], phases[i + 1], 1e-6f) << i;
            EXPECT_NEAR(phases[i] - phases[i - 1], increment, 1e-6f) << i;
            EXPECT_NEAR(phases[i + 1] - phases[i + 2], increment, 1e-6f) << i;
        }
    }
    EXPECT_EQ(turns, 9);  // two per period of 441 samples
}

TEST(FoldedSineOscillator, NewFrequencyContinuesFromThePhaseReached)
{
    FoldedSineOscillator steady(kRate, 1.0f);
    FoldedSineOscillator changed(kRate, 1.0f);
    run(steady, 1.0f, 5000);
    run(changed, 1.0f, 5000);
    // The value of a tick is taken before the phase moves: the first one after the
    // change is the one the old frequency would have given.
    EXPECT_EQ(changed.tick(3.0f), steady.tick(1.0f));
    EXPECT_EQ(changed.frequency(), 3.0f);
    EXPECT_EQ(changed.increment(), 3.0f * 6.2831855f / kRate);
    EXPECT_EQ(changed.sign(), steady.sign());
    EXPECT_EQ(changed.descending(), steady.descending());
    // From there on it moves three times as fast, without a jump.
    float previous = steady.tick(1.0f);
    for (int i = 0; i < 100; ++i) {
        const float next = changed.tick(3.0f);
        EXPECT_LE(std::fabs(next - previous), 3.0f * changed.increment()) << i;
        previous = next;
    }
}

TEST(FoldedSineOscillator, SetFrequencyChangesOnlyTheIncrement)
{
    FoldedSineOscillator oscillator(kRate, 1.0f);
    run(oscillator, 1.0f, 30000);
    const float phase = oscillator.phase();
    const std::int32_t sign = oscillator.sign();
    const bool descending = oscillator.descending();
    oscillator.setFrequency(40.0f);
    EXPECT_EQ(oscillator.phase(), phase);
    EXPECT_EQ(oscillator.sign(), sign);
    EXPECT_EQ(oscillator.descending(), descending);
    EXPECT_EQ(oscillator.frequency(), 40.0f);
    EXPECT_EQ(oscillator.increment(), 40.0f * 6.2831855f / kRate);
}

TEST(FoldedSineOscillator, ZeroHertzHoldsTheValueReached)
{
    for (std::size_t before : {5000u, 15000u, 27000u, 40000u}) {
        FoldedSineOscillator oscillator(kRate, 1.0f);
        run(oscillator, 1.0f, before);
        const float held = oscillator.tick(0.0f);
        const std::vector<float> after = run(oscillator, 0.0f, 1000);
        for (float v : after)
            ASSERT_EQ(v, held) << "after " << before << " samples";
        EXPECT_NE(held, 0.0f);
    }
}

TEST(FoldedSineOscillator, ZeroHertzBelowZeroFlipsTheSignOnceThenHolds)
{
    FoldedSineOscillator oscillator(kRate, 1.0f);
    // Until the phase has fallen below 0 at the end of the first half wave.
    while (!(oscillator.descending() && oscillator.phase() < 0.0f))
        oscillator.tick(1.0f);
    const float phase = oscillator.phase();
    // The sign flips as the phase moves, before the value leaves the tick.
    const float first = oscillator.tick(0.0f);
    EXPECT_EQ(first, -fastSine(phase));
    EXPECT_GT(first, 0.0f);
    EXPECT_EQ(oscillator.sign(), -1);
    EXPECT_FALSE(oscillator.descending());
    // Not descending any more, the stopped phase takes the climbing case from then on.
    const std::vector<float> after = run(oscillator, 0.0f, 100);
    for (float v : after)
        ASSERT_EQ(v, first);
    EXPECT_EQ(oscillator.sign(), -1);
    EXPECT_EQ(oscillator.phase(), phase);
}

struct NegativeCase {
    std::size_t samplesAtOneHertz;  // where the phase is when the frequency goes negative
    float settlesAt;
};

void PrintTo(const NegativeCase& c, std::ostream* os)
{
    *os << c.samplesAtOneHertz << " samples at 1 Hz";
}

class FoldedNegativeFrequency : public ::testing::TestWithParam<NegativeCase> {};

TEST_P(FoldedNegativeFrequency, SettlesAtPlusOrMinusOne)
{
    FoldedSineOscillator oscillator(kRate, 1.0f);
    run(oscillator, 1.0f, GetParam().samplesAtOneHertz);
    const std::int32_t sign = oscillator.sign();
    const std::vector<float> v = run(oscillator, -1.0f, 80000);
    for (float x : v) {
        ASSERT_GE(x, -1.0f);
        ASSERT_LE(x, 1.0f);
    }
    EXPECT_EQ(oscillator.sign(), sign) << "the sign no longer flips";
    // Once the phase is far outside the quarter wave the output is held at +-1.
    for (std::size_t i = v.size() - 10000; i < v.size(); ++i)
        ASSERT_EQ(v[i], GetParam().settlesAt) << i;
}

// Rising phases fall without bound (+sign), falling ones rise without bound (-sign).
INSTANTIATE_TEST_SUITE_P(Phases, FoldedNegativeFrequency,
                         ::testing::Values(NegativeCase{5000, 1.0f}, NegativeCase{15000, -1.0f},
                                           NegativeCase{27000, -1.0f}, NegativeCase{37000, 1.0f}));

TEST(FoldedSineOscillator, OutputStaysWithinOne)
{
    for (float frequency : {0.01f, 0.5f, 1.0f, 3.7f, 5.0f}) {
        FoldedSineOscillator oscillator(kRate, frequency);
        for (int i = 0; i < 100000; ++i) {
            const float v = oscillator.tick(frequency);
            ASSERT_LE(std::fabs(v), 1.0f) << frequency << " Hz, sample " << i;
        }
    }
}

}  // namespace
