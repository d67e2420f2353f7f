#include "dsp/HarmonicSawTable.h"
#include "dsp/HarmonicSquareTable.h"
#include "dsp/SampleTable.h"
#include "dsp/SineTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kTwoPi = 6.283185307179586476925;
constexpr float kRate = 44100.0f;
constexpr std::int32_t kCount = 22;

enum class Kind { Saw, Square };

std::unique_ptr<HarmonicTable> make(Kind kind, float frequency)
{
    if (kind == Kind::Saw)
        return std::make_unique<HarmonicSawTable>(kRate, frequency, kCount);
    return std::make_unique<HarmonicSquareTable>(kRate, frequency, kCount);
}

int multiple(Kind kind, int k)
{
    return kind == Kind::Saw ? k + 1 : 2 * k + 1;
}

std::vector<float> ticks(HarmonicTable& table, float frequency, int count)
{
    std::vector<float> values(count);
    for (float& v : values)
        v = table.tickAt(frequency);
    return values;
}

std::string kindName(Kind kind)
{
    return kind == Kind::Saw ? "Saw" : "Square";
}

TEST(HarmonicTable, NormalisationOverAllHarmonics)
{
    EXPECT_EQ(make(Kind::Saw, 440.0f)->normalisation(), 0.27094299f);
    EXPECT_EQ(make(Kind::Square, 440.0f)->normalisation(), 0.39567611f);
    EXPECT_EQ(make(Kind::Saw, 440.0f)->harmonicCount(), kCount);
}

// --- which harmonics sound ----------------------------------------------------------

struct SoundingCase {
    Kind kind;
    float frequency;
    std::int32_t sounding;
};

class SoundingTest : public testing::TestWithParam<SoundingCase> {};

// After one tick from phase 0 the harmonics that sounded have advanced by their
// increment; the ones above half the rate have not moved.
TEST_P(SoundingTest, HarmonicsUpToHalfTheRateAdvance)
{
    const SoundingCase& c = GetParam();
    const auto table = make(c.kind, 440.0f);
    table->tickAt(c.frequency);
    for (std::int32_t k = 0; k < kCount; ++k) {
        const float frequency = c.frequency * static_cast<float>(multiple(c.kind, k));
        EXPECT_EQ(table->harmonicFrequency(k), frequency) << "harmonic " << k;
        EXPECT_EQ(table->harmonicIncrement(k), 2048.0f / (kRate / frequency)) << "harmonic " << k;
        EXPECT_EQ(table->harmonicPhase(k), k < c.sounding ? table->harmonicIncrement(k) : 0.0f) << "harmonic " << k;
    }
}

// clang-format off
const SoundingCase kSoundingCases[] = {
    {Kind::Saw,    1000.0f,  22},  // 22 x 1000 = 22000, not above 22050
    {Kind::Saw,    1100.0f,  20},  // 21 x 1100 = 23100 is
    {Kind::Saw,    22050.0f, 1},   // exactly half the rate still sounds
    {Kind::Saw,    22051.0f, 0},
    {Kind::Square, 1000.0f,  11},  // multiples 1 to 21
    {Kind::Square, 2000.0f,  6},   // multiples 1 to 11
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(HarmonicTable, SoundingTest, testing::ValuesIn(kSoundingCases),
                         [](const testing::TestParamInfo<SoundingCase>& info) {
                             return kindName(info.param.kind) + std::to_string(static_cast<int>(info.param.frequency));
                         });

// --- the waveform -------------------------------------------------------------------

struct WaveCase {
    Kind kind;
    float frequency;
};

class WaveTest : public testing::TestWithParam<WaveCase> {};

// Against the additive formula: normalisation x sum over the sounding harmonics of
// sin(2 pi m f n / rate) / m.
TEST_P(WaveTest, MatchesTheAdditiveFormula)
{
    const WaveCase& c = GetParam();
    const auto table = make(c.kind, c.frequency);
    double worst = 0.0;
    for (int n = 0; n < 512; ++n) {
        double sum = 0.0;
        for (int k = 0; k < kCount; ++k) {
            const double m = multiple(c.kind, k);
            if (m * c.frequency > kRate * 0.5)
                break;
            sum += std::sin(kTwoPi * m * c.frequency * n / kRate) / m;
        }
        worst = std::max(worst, std::fabs(table->tickAt(c.frequency) - sum * table->normalisation()));
    }
    EXPECT_LT(worst, 2e-5);
}

TEST_P(WaveTest, ResetPhaseRestartsTheWave)
{
    const WaveCase& c = GetParam();
    const auto table = make(c.kind, c.frequency);
    ticks(*table, c.frequency, 300);
    table->resetPhase();
    for (std::int32_t k = 0; k < kCount; ++k)
        EXPECT_EQ(table->harmonicPhase(k), 0.0f);
    const auto fresh = make(c.kind, c.frequency);
    EXPECT_EQ(ticks(*table, c.frequency, 300), ticks(*fresh, c.frequency, 300));
}

INSTANTIATE_TEST_SUITE_P(HarmonicTable, WaveTest,
                         testing::Values(WaveCase{Kind::Saw, 440.0f}, WaveCase{Kind::Saw, 1100.0f},
                                         WaveCase{Kind::Square, 440.0f}, WaveCase{Kind::Square, 3000.0f}),
                         [](const testing::TestParamInfo<WaveCase>& info) {
                             return kindName(info.param.kind) + std::to_string(static_cast<int>(info.param.frequency));
                         });

// --- against the literal algorithm ----------------------------------------------------

// One harmonic at a time exactly as the oscillator is defined, built from the table's
// own wrap, rounding and interpolation: the oscillator may compute several harmonics at
// once, but its output and phases must match this bit for bit.
class LiteralHarmonics {
public:
    LiteralHarmonics(Kind kind, float frequency) : table_(kRate, frequency), kind_(kind)
    {
        float weightSum = 0.0f;
        for (int k = 0; k < kCount; ++k) {
            weights_[k] = 1.0f / static_cast<float>(multiple(kind_, k));
            weightSum += weights_[k];
        }
        normalisation_ = 1.0f / weightSum;
        retune(frequency);
    }

    float tickAt(float frequency)
    {
        if (frequency != frequency_)
            retune(frequency);
        float sum = 0.0f;
        for (int k = 0; k < kCount && kRate * 0.5f >= frequencies_[k]; ++k) {
            table_.wrapPosition(phases_[k], SampleTable::kReadWrap);
            const auto n = static_cast<std::uint32_t>(SampleTable::nearest(phases_[k]));
            const float value = table_.interpolate(table_.entry(n), table_.entry(n + 1), phases_[k]);
            phases_[k] += increments_[k];
            sum += value * weights_[k];
        }
        return sum * normalisation_;
    }

    float phase(int k) const { return phases_[k]; }
    void setPhase(int k, float phase) { phases_[k] = phase; }
    void turnBackwards() { table_.readDirected(0.0f, 0.0f); }
    void setEntry(std::uint32_t index, float value) { table_.setEntry(index, value); }

private:
    void retune(float frequency)
    {
        frequency_ = frequency;
        for (int k = 0; k < kCount; ++k) {
            frequencies_[k] = frequency * static_cast<float>(multiple(kind_, k));
            increments_[k] = 2048.0f / (kRate / frequencies_[k]);
        }
    }

    SineTable table_;
    Kind kind_;
    float frequency_ = 0.0f;
    float phases_[kCount] = {};
    float increments_[kCount] = {};
    float frequencies_[kCount] = {};
    float weights_[kCount] = {};
    float normalisation_ = 0.0f;
};

bool sameFloat(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

struct SweepCase {
    const char* name;
    Kind kind;
    std::vector<float> frequencies;  // each held for a stretch of samples
    bool backwards = false;          // the table's direction, which its reads follow
};

class LiteralTest : public testing::TestWithParam<SweepCase> {};

TEST_P(LiteralTest, MatchesBitForBit)
{
    const SweepCase& c = GetParam();
    const auto table = make(c.kind, c.frequencies.front());
    LiteralHarmonics literal(c.kind, c.frequencies.front());
    if (c.backwards) {
        table->readDirected(0.0f, 0.0f);
        literal.turnBackwards();
    }
    int mismatches = 0;
    for (float frequency : c.frequencies) {
        for (int n = 0; n < 3000 && mismatches < 5; ++n) {
            const float expected = literal.tickAt(frequency);
            const float actual = table->tickAt(frequency);
            if (!sameFloat(actual, expected)) {
                ++mismatches;
                ADD_FAILURE() << "at " << frequency << " Hz, sample " << n << ": " << actual << " instead of " << expected;
            }
        }
        for (int k = 0; k < kCount; ++k)
            EXPECT_TRUE(sameFloat(table->harmonicPhase(k), literal.phase(k))) << "harmonic " << k << " at " << frequency;
    }
}

// The first two run sounding counts from 22 down to 0, so the harmonics stop in every
// lane of a group of four; the others drive the phases negative, out of reach and
// non-finite, or read backwards.
// clang-format off
const SweepCase kSweeps[] = {
    {"SawAcrossTheBand",    Kind::Saw,    {440.0f, 1002.3f, 1100.0f, 1500.0f, 2000.0f, 2450.0f, 3150.0f, 4410.0f, 7350.0f, 11025.0f, 17000.0f, 23000.0f, 1.0f}},
    {"SquareAcrossTheBand", Kind::Square, {440.0f, 523.25f, 1000.0f, 1300.0f, 2000.0f, 2940.0f, 4410.0f, 7350.0f, 22050.0f, 30000.0f, 5.0f}},
    {"SawNegative",         Kind::Saw,    {-440.0f, 300.0f, -7.0f, -3000.0f, -2100.0f, -2500.0f}},
    {"SquareHostile",       Kind::Square, {440.0f, -1e30f, 440.0f, std::numeric_limits<float>::infinity(), 440.0f}},
    {"SawHostile",          Kind::Saw,    {440.0f, std::numeric_limits<float>::quiet_NaN(), 440.0f, 1e30f, 440.0f}},
    {"SquareBackwards",     Kind::Square, {440.0f, 1000.0f, -300.0f}, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(HarmonicTable, LiteralTest, testing::ValuesIn(kSweeps),
                         [](const testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

// tickRun in runs of assorted lengths, four frames at a time with a remainder, against
// the literal algorithm; with entries 0, 1 and the last rewritten between runs, which
// the runs must read as the ring holds them.
TEST_P(LiteralTest, RunsMatchBitForBit)
{
    const SweepCase& c = GetParam();
    for (bool rewrite : {false, true}) {
        const auto table = make(c.kind, c.frequencies.front());
        LiteralHarmonics literal(c.kind, c.frequencies.front());
        if (c.backwards) {
            table->readDirected(0.0f, 0.0f);
            literal.turnBackwards();
        }
        const int lengths[] = {1, 3, 4, 7, 64, 333, 1024};
        int run = 0;
        int mismatches = 0;
        std::vector<float> out(1024);
        for (float frequency : c.frequencies) {
            for (int done = 0; done < 3000 && mismatches < 5; ++run) {
                if (rewrite) {
                    const float value = 0.25f * static_cast<float>(run % 5) - 0.5f;
                    for (std::uint32_t index : {0u, 1u, 2047u}) {
                        table->setEntry(index, value + 0.01f * static_cast<float>(index % 3));
                        literal.setEntry(index, value + 0.01f * static_cast<float>(index % 3));
                    }
                }
                const int length = lengths[run % 7];
                table->tickRun(frequency, out.data(), length);
                for (int n = 0; n < length; ++n) {
                    const float expected = literal.tickAt(frequency);
                    if (!sameFloat(out[n], expected) && ++mismatches <= 5)
                        ADD_FAILURE() << "at " << frequency << " Hz, run of " << length << ", frame " << n
                                      << (rewrite ? " (entries rewritten): " : ": ") << out[n] << " instead of "
                                      << expected;
                }
                done += length;
            }
            for (int k = 0; k < kCount; ++k)
                EXPECT_TRUE(sameFloat(table->harmonicPhase(k), literal.phase(k)))
                    << "harmonic " << k << " at " << frequency;
        }
    }
}

class LiteralPhaseTest : public testing::TestWithParam<float> {};

// Phases placed at the edges of the table and of one length past it, in the first and
// last lane of a group of four and in the last harmonics.
TEST_P(LiteralPhaseTest, MatchesBitForBitFromAnyPhase)
{
    for (Kind kind : {Kind::Saw, Kind::Square}) {
        for (int k : {0, 3, 5, 20, 21}) {
            const auto table = make(kind, 440.0f);
            LiteralHarmonics literal(kind, 440.0f);
            table->setHarmonicPhase(k, GetParam());
            literal.setPhase(k, GetParam());
            for (int n = 0; n < 3; ++n)
                EXPECT_TRUE(sameFloat(table->tickAt(440.0f), literal.tickAt(440.0f)))
                    << kindName(kind) << " harmonic " << k << ", sample " << n;
            for (int h = 0; h < kCount; ++h)
                EXPECT_TRUE(sameFloat(table->harmonicPhase(h), literal.phase(h)))
                    << kindName(kind) << " harmonic " << k << ", phase " << h;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HarmonicTable, LiteralPhaseTest,
                         testing::Values(-0.0f, 2047.25f, 2047.5f, 2047.75f, 2048.0f, 2048.5f, 4095.25f, 4095.5f, 4095.75f,
                                         4096.0f, 4096.5f, 6143.5f, -2047.5f, -4095.75f, 1e9f, -3e9f,
                                         std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()));

// --- hostile frequencies --------------------------------------------------------------

class HostileFrequencyTest : public testing::TestWithParam<float> {};

// Any value is allowed out, but no access outside the table; after resetPhase the
// oscillator runs exactly as a new one.
TEST_P(HostileFrequencyTest, RecoversAfterResetPhase)
{
    for (Kind kind : {Kind::Saw, Kind::Square}) {
        const auto table = make(kind, 440.0f);
        ticks(*table, GetParam(), 100);
        table->resetPhase();
        const auto fresh = make(kind, 440.0f);
        EXPECT_EQ(ticks(*table, 440.0f, 100), ticks(*fresh, 440.0f, 100)) << kindName(kind);
    }
}

INSTANTIATE_TEST_SUITE_P(HarmonicTable, HostileFrequencyTest,
                         testing::Values(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                         -std::numeric_limits<float>::infinity(), 0.0f, -440.0f, 1e30f, -1e30f));

}  // namespace
