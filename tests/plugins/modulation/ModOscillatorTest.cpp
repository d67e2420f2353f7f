/*
 * Checks TremoloOscillator and the text helpers used by the parameter displays. A wave value in
 * 0..1 picks a wave index by threshold, and a note value picks one of eight cycles-per-beat
 * entries. tick(rate, tempo, wave, sync) reads its first argument as hertz when sync is false, or
 * as a note value turned into hertz through the tempo when sync is true, and advances only the
 * selected wave. In the fixture the RandomSource is declared before the oscillator, so it already
 * exists when the oscillator is built from it.
 */
#include "ModulationTexts.h"
#include "TremoloOscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// At this rate 44100 frames make one second, so a 1 Hz wave has a 44100-frame period and a 100 Hz
// wave a 441-frame one.
constexpr float kRate = 44100.0f;

struct WaveCase {
    float value;
    std::int32_t index;
    const char* name;
};

// Lets gtest name a failing case as "value -> name" instead of printing the struct's raw bytes.
void PrintTo(const WaveCase& c, std::ostream* os)
{
    *os << c.value << " -> " << c.name;
}

class WaveThresholds : public ::testing::TestWithParam<WaveCase> {};

// Checks the pure mapping first, then that tick stores the same index, which waveName then reads.
TEST_P(WaveThresholds, SelectAndNameTheWave)
{
    RandomSource random;
    // Arguments are sample rate, note value, tempo, wave value and random source.
    TremoloOscillator oscillator(kRate, 0.5f, 120.0f, 0.0f, random);
    EXPECT_EQ(oscillator.waveIndexFor(GetParam().value), GetParam().index);
    oscillator.tick(1.0f, 120.0f, GetParam().value, false);
    EXPECT_EQ(oscillator.waveIndex(), GetParam().index);
    char text[32] = {};
    oscillator.waveName(text);
    EXPECT_STREQ(text, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Table, WaveThresholds,
                         ::testing::Values(WaveCase{0.0f, 1, "sine"}, WaveCase{0.1f, 1, "sine"},
                                           WaveCase{0.1669f, 1, "sine"}, WaveCase{0.167f, 2, "sawtooth"},
                                           WaveCase{0.2f, 2, "sawtooth"}, WaveCase{0.33f, 3, "saw (nice)"},
                                           WaveCase{0.4f, 3, "saw (nice)"}, WaveCase{0.4999f, 3, "saw (nice)"},
                                           WaveCase{0.5f, 4, "square"}, WaveCase{0.6f, 4, "square"},
                                           WaveCase{0.67f, 5, "square (nice)"}, WaveCase{0.75f, 5, "square (nice)"},
                                           WaveCase{0.83f, 6, "s&h"}, WaveCase{0.9f, 6, "s&h"},
                                           WaveCase{1.0f, 6, "s&h"}));

// Index 0 is named "sine" too, although no value in the threshold table selects it.
TEST(WaveName, IndexZeroIsSine)
{
    EXPECT_STREQ(waveNameOf(0), "sine");
}

struct NoteCase {
    float value;
    std::int32_t index;
    float cyclesPerBeat;
    float beatsPerCycle;
    const char* name;
};

void PrintTo(const NoteCase& c, std::ostream* os)
{
    *os << c.value << " -> " << c.name;
}

class NoteThresholds : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NoteThresholds, SelectTheNoteValue)
{
    const NoteCase& c = GetParam();
    RandomSource random;
    TremoloOscillator oscillator(kRate, c.value, 120.0f, 0.0f, random);
    // The note value given to the constructor sets the note index without any tick.
    EXPECT_EQ(oscillator.noteIndex(), c.index);
    EXPECT_EQ(oscillator.cyclesPerBeat(), c.cyclesPerBeat);
    EXPECT_EQ(oscillator.beatsPerCycle(), c.beatsPerCycle);
    char text[16] = {};
    oscillator.noteName(text);
    EXPECT_STREQ(text, c.name);
    // The free function maps the raw value to the same text as the oscillator's noteName.
    noteValueText(c.value, text);
    EXPECT_STREQ(text, c.name);
    // At 120 beats per minute a beat lasts half a second.
    EXPECT_EQ(oscillator.frequency(), c.cyclesPerBeat * 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, NoteThresholds,
                         ::testing::Values(NoteCase{1.0f, 0, 0.125f, 8.0f, "8"}, NoteCase{0.875f, 0, 0.125f, 8.0f, "8"},
                                           NoteCase{0.8749f, 1, 0.25f, 4.0f, "4"}, NoteCase{0.75f, 1, 0.25f, 4.0f, "4"},
                                           NoteCase{0.625f, 2, 0.5f, 2.0f, "2"}, NoteCase{0.5f, 3, 1.0f, 1.0f, "1"},
                                           NoteCase{0.375f, 4, 2.0f, 0.5f, "1/2"},
                                           NoteCase{0.25f, 5, 4.0f, 0.25f, "1/4"},
                                           NoteCase{0.125f, 6, 8.0f, 0.125f, "1/8"},
                                           NoteCase{0.1249f, 7, 16.0f, 0.0625f, "1/16"},
                                           NoteCase{0.0f, 7, 16.0f, 0.0625f, "1/16"}));

// Indices outside the eight-entry table give 1 both ways.
TEST(NoteValue, OutsideTheTableIsOneToOne)
{
    EXPECT_EQ(cyclesPerBeatOf(8), 1.0f);
    EXPECT_EQ(beatsPerCycleOf(-1), 1.0f);
}

// The value is scaled onto 0..30 Hz and printed with one decimal, so 0.5 gives "15.0 Hz".
TEST(FrequencyText, OneDecimalOfThirtyHertz)
{
    char text[32] = {};
    frequencyText(0.5f, text);
    EXPECT_STREQ(text, "15.0 Hz");
    frequencyText(0.0f, text);
    EXPECT_STREQ(text, "0.0 Hz");
    frequencyText(1.0f, text);
    EXPECT_STREQ(text, "30.0 Hz");
}

class Oscillator : public ::testing::Test {
protected:
    // Runs n frames at a fixed frequency in hertz on one wave.
    std::vector<float> run(float waveValue, float hertz, int frames)
    {
        // Each element is overwritten by one tick, so the vector holds frames 0..n-1 in order.
        std::vector<float> out(static_cast<std::size_t>(frames));
        for (float& v : out)
            v = oscillator.tick(hertz, 120.0f, waveValue, false);
        return out;
    }

    RandomSource random;
    TremoloOscillator oscillator{kRate, 0.5f, 120.0f, 0.0f, random};
};

// In sync mode the frequency is cycles per beat times tempo/60. Note 0.5 gives 1×2 = 2 Hz, note
// 0.9 falls in the "8" band for 0.125×2 = 0.25 Hz, and note 0 gives 16×2 = 32 Hz, or 16 Hz at 60
// bpm.
TEST_F(Oscillator, SyncFrequencyFollowsNoteAndTempo)
{
    oscillator.tick(0.5f, 120.0f, 0.0f, true);
    EXPECT_EQ(oscillator.frequency(), 2.0f);
    oscillator.tick(0.9f, 120.0f, 0.0f, true);
    EXPECT_EQ(oscillator.frequency(), 0.25f);
    oscillator.tick(0.0f, 120.0f, 0.0f, true);
    EXPECT_EQ(oscillator.frequency(), 32.0f);
    oscillator.tick(0.0f, 60.0f, 0.0f, true);
    EXPECT_EQ(oscillator.frequency(), 16.0f);
    EXPECT_EQ(oscillator.tempo(), 60.0f);
}

TEST_F(Oscillator, FreeRunningTakesHertz)
{
    oscillator.tick(7.5f, 120.0f, 0.0f, false);
    EXPECT_EQ(oscillator.frequency(), 7.5f);
}

TEST_F(Oscillator, SineStartsAtZeroAndPeaksAQuarterPeriodLater)
{
    // One second at 1 Hz, so a quarter period is 11025 frames.
    const std::vector<float> out = run(0.0f, 1.0f, 44100);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_NEAR(out[11025], 1.0f, 1e-5);
    EXPECT_NEAR(out[22050], 0.0f, 1e-3);
    EXPECT_NEAR(out[33075], -1.0f, 1e-5);
    // resetPhase returns the phase to the start, so the next sine output is 0 again.
    oscillator.resetPhase();
    EXPECT_EQ(oscillator.tick(1.0f, 120.0f, 0.0f, false), 0.0f);
}

TEST_F(Oscillator, SawtoothFallsFromPlusOneToMinusOne)
{
    // Two frames past one period, so the wrap frames 44099..44101 are covered.
    const std::vector<float> out = run(0.2f, 1.0f, 44102);
    EXPECT_NEAR(out[0], 1.0f, 1e-4);
    // The first output is already one step below +1.
    EXPECT_LT(out[0], 1.0f);
    // The ramp must fall strictly on every frame up to 44098.
    for (int i = 1; i < 44099; ++i)
        ASSERT_LT(out[static_cast<std::size_t>(i)], out[static_cast<std::size_t>(i) - 1]) << "frame " << i;
    EXPECT_NEAR(out[22049], 0.0f, 1e-4);
    EXPECT_NEAR(out[44098], -1.0f, 1e-4);
    // The wrap holds one frame, then the ramp starts again near +1.
    EXPECT_GT(out[44101], 0.99f);
    oscillator.resetPhase();
    EXPECT_NEAR(oscillator.tick(1.0f, 120.0f, 0.2f, false), 1.0f, 1e-4);
}

TEST_F(Oscillator, SquareHalvesAndLengthensLaterPeriodsByOneFrame)
{
    // Three periods, enough to measure two intervals between falls.
    const std::vector<float> out = run(0.5f, 1.0f, 3 * 44100);
    auto count = [&](std::size_t from, std::size_t to, float v) {
        return std::count(out.begin() + static_cast<long>(from), out.begin() + static_cast<long>(to), v);
    };
    EXPECT_EQ(count(0, 22050, 1.0f), 22050);
    EXPECT_EQ(count(22050, 44100, -1.0f), 22050);
    // The frame that wraps gives +1 without advancing.
    EXPECT_EQ(out[44100], 1.0f);
    // Collects each frame where the output goes from positive to negative.
    std::vector<std::size_t> falls;
    for (std::size_t i = 1; i < out.size(); ++i)
        if (out[i] < 0 && out[i - 1] > 0)
            falls.push_back(i);
    ASSERT_GE(falls.size(), 3u);
    EXPECT_EQ(falls[0], 22050u);
    // 44101 is the 44100 advancing frames plus the wrap frame that does not advance.
    EXPECT_EQ(falls[1] - falls[0], 44101u);
    EXPECT_EQ(falls[2] - falls[1], 44101u);
}

TEST_F(Oscillator, SampleAndHoldChangesOncePerPeriod)
{
    const std::vector<float> out = run(0.9f, 100.0f, 4410);  // ten periods of 441 frames
    std::size_t changes = 0;
    for (std::size_t i = 1; i < out.size(); ++i) {
        ASSERT_GE(out[i], -1.0f);
        ASSERT_LE(out[i], 1.0f);
        if (out[i] != out[i - 1])
            ++changes;
    }
    // Ten periods give at most ten changes, and the lower bound leaves slack below that.
    EXPECT_GE(changes, 8u);
    EXPECT_LE(changes, 10u);
    const float held = out.back();
    oscillator.resetPhase();
    // After a reset, the next tick draws a new held value.
    EXPECT_NE(oscillator.tick(100.0f, 120.0f, 0.9f, false), held);
}

TEST_F(Oscillator, HarmonicWavesStayBelowTheirPeaks)
{
    struct Peak {
        float wave;
        float limit;
    };
    for (const Peak& p : {Peak{0.4f, 0.73f}, Peak{0.75f, 0.56f}}) {
        const std::vector<float> out = run(p.wave, 5.0f, 44100);
        float peak = 0.0f;
        for (float v : out)
            peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, p.limit) << "wave " << p.wave;
        EXPECT_GT(peak, p.limit - 0.1f) << "wave " << p.wave;
    }
}

TEST_F(Oscillator, ZeroFrequencyStopsEveryWave)
{
    // Each wave first runs at 3 Hz so its phase is away from the start. From the second frame at 0
    // Hz on, every output must be equal; the first frame is left out of the set.
    for (float wave : {0.0f, 0.2f, 0.4f, 0.6f, 0.75f, 0.9f}) {
        run(wave, 3.0f, 1000);
        const std::vector<float> out = run(wave, 0.0f, 100);
        EXPECT_EQ(std::set<float>(out.begin() + 1, out.end()).size(), 1u) << "wave " << wave;
    }
    // The square is silent at rest.
    EXPECT_EQ(run(0.6f, 0.0f, 1)[0], 0.0f);
}

TEST_F(Oscillator, OnlyTheSelectedWaveAdvances)
{
    // The sine runs 100 frames, then the sawtooth runs; the sine's phase must stay where it was.
    run(0.0f, 1.0f, 100);
    run(0.2f, 1.0f, 5000);
    // Back on the sine, the phase continues from frame 100.
    const float sine = oscillator.tick(1.0f, 120.0f, 0.0f, false);
    RandomSource otherRandom;
    // A separate oscillator with its own random source gives the sine's value at frame 100 after
    // 101 ticks.
    TremoloOscillator reference(kRate, 0.5f, 120.0f, 0.0f, otherRandom);
    float expected = 0.0f;
    for (int i = 0; i <= 100; ++i)
        expected = reference.tick(1.0f, 120.0f, 0.0f, false);
    EXPECT_EQ(sine, expected);
}

}  // namespace
