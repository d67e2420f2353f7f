// Wibbo's audio through its record: the ring buffer read back at the modulated speed,
// forwards or backwards, plain or interpolated, and what the host may throw at it.
#include "TestHost.h"

#include "host/EffectOpcodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr long kRing = 22050;
constexpr float kCoarseOneHertz = 0.00862069f;

enum Parameter : std::int32_t { kCoarse = 0, kFine = 1, kDirection = 2, kDepth = 3, kLevel = 4, kInterp = 5 };

// A repeatable signal between -1 and 1 with no simple shape.
float noise(std::size_t i)
{
    std::uint32_t x = static_cast<std::uint32_t>(i) * 2654435761u + 12345u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return static_cast<float>(x & 0xFFFFFF) / 8388608.0f - 1.0f;
}

StereoBuffer noiseInput(std::size_t frames, std::size_t first = 0)
{
    return StereoBuffer::generate(
        frames, [first](std::size_t i) { return noise(first + i); },
        [first](std::size_t i) { return noise(first + i + 1000003); });
}

// Left sample n is n + 1 (exact in float): with the level at 1 each output names the
// input sample it was read from, 0 standing for an entry never written.
StereoBuffer numbered(std::size_t frames, std::size_t first = 0)
{
    return StereoBuffer::generate(
        frames, [first](std::size_t i) { return static_cast<float>(first + i + 1); },
        [](std::size_t) { return 0.0f; });
}

// The ring entry an output came from.
long entryOf(float out)
{
    return (static_cast<long>(out) - 1) % kRing;
}

// How far the read was ahead of the write (negative: behind) when frame n was read,
// for distances under half the ring.
long leadAt(float out, std::size_t n)
{
    const long d = ((entryOf(out) - static_cast<long>(n)) % kRing + kRing) % kRing;
    return d > kRing / 2 ? d - kRing : d;
}

// Entries the read moved forwards from one output to a later one (less than a ring).
long advance(float from, float to)
{
    return ((entryOf(to) - entryOf(from)) % kRing + kRing) % kRing;
}

// A host fed the numbered input, frame after frame.
class NumberedHost {
public:
    NumberedHost() : started_(host.startAndResume(44100.0f, 512) != nullptr) {}

    bool started() const { return started_; }

    StereoBuffer run(std::size_t frames)
    {
        const StereoBuffer out = host.process(numbered(frames, next_));
        next_ += frames;
        return out;
    }

    // A full ring at depth 0 (read level with write), then depth 1: from here on every
    // entry the read can reach has been written. The oscillator has run half a period.
    void fillRingThenSwing()
    {
        host.setParameter(kDepth, 0.0f);
        run(kRing);
        host.setParameter(kDepth, 1.0f);
    }

    TestHost host{"WIBBO"};

private:
    bool started_;
    std::size_t next_ = 0;
};

class WibboAudio : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(host.startAndResume(44100.0f, 512), nullptr) << host.loadError(); }

    TestHost host{"WIBBO"};
};

struct PassCase {
    float level;
    float interp;
};

class WibboDepthZero : public WibboAudio, public ::testing::WithParamInterface<PassCase> {};

TEST_P(WibboDepthZero, OutputsTheSampleJustWrittenTimesTheLevel)
{
    host.setParameter(kDepth, 0.0f);
    host.setParameter(kLevel, GetParam().level);
    host.setParameter(kInterp, GetParam().interp);
    const StereoBuffer in = noiseInput(3 * kRing);
    const StereoBuffer out = host.process(in);
    for (std::size_t i = 0; i < in.frames(); ++i) {
        ASSERT_EQ(out.left[i], in.left[i] * GetParam().level) << i;
        ASSERT_EQ(out.right[i], out.left[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, WibboDepthZero,
                         ::testing::Values(PassCase{1.0f, 0.0f}, PassCase{0.7f, 0.0f}, PassCase{0.0f, 0.0f},
                                           PassCase{0.3f, 1.0f}));

TEST_F(WibboAudio, ProcessAddingAddsToTheOutputs)
{
    host.setParameter(kDepth, 0.0f);
    host.setParameter(kLevel, 0.5f);
    const StereoBuffer in = noiseInput(5000);
    const StereoBuffer before = noiseInput(5000, 777);
    const StereoBuffer out = host.processAdding(in, before);
    for (std::size_t i = 0; i < in.frames(); ++i) {
        ASSERT_EQ(out.left[i], before.left[i] + in.left[i] * 0.5f) << i;
        ASSERT_EQ(out.right[i], before.right[i] + in.left[i] * 0.5f) << i;
    }
}

TEST(WibboNumbered, DefaultsSwingTheReadAheadAndBack)
{
    NumberedHost wibbo;
    ASSERT_TRUE(wibbo.started());
    // 1 Hz at depth 1: the speed goes 1 -> 1.75 -> 1 -> 0.25 -> 1 once per second, so the
    // read gains up to 0.75 x 44100 / pi (about 10528) entries and falls back level.
    const StereoBuffer out = wibbo.run(2 * 44100 + 200);
    long most = 0;
    std::size_t whereMost = 0;
    for (std::size_t n = 0; n < out.frames(); ++n) {
        ASSERT_EQ(out.right[n], out.left[n]);
        if (out.left[n] == 0.0f)
            continue;  // ahead of anything written yet
        const long lead = leadAt(out.left[n], n);
        ASSERT_GE(lead, -1) << n;
        if (lead > most) {
            most = lead;
            whereMost = n;
        }
    }
    EXPECT_NEAR(static_cast<double>(most), 10528.0, 10.0);
    // Where the speed comes back to 1; the lead is flat to within an entry for a
    // hundred frames either side.
    EXPECT_NEAR(static_cast<double>(whereMost % 44100), 22050.0, 150.0);
    // Level again after each full period of the folded wave, which its float phase
    // steps stretch to 44112 frames.
    EXPECT_LE(std::labs(leadAt(out.left[44112], 44112)), 1);
    EXPECT_LE(std::labs(leadAt(out.left[88224], 88224)), 1);
}

TEST(WibboNumbered, BackwardsPlaysTheRecentInputReversed)
{
    NumberedHost wibbo;
    ASSERT_TRUE(wibbo.started());
    wibbo.host.setParameter(kDepth, 0.0f);
    wibbo.host.setParameter(kDirection, 0.0f);
    const StereoBuffer out = wibbo.run(4 * kRing);
    EXPECT_EQ(out.left[0], 1.0f);  // both positions start at entry 0
    for (std::size_t n = kRing; n < out.frames(); ++n) {
        const long sample = static_cast<long>(out.left[n]) - 1;
        const long now = static_cast<long>(n);
        // The entry one further back each frame, holding the latest sample written there.
        ASSERT_EQ(((sample + now) % kRing), 0) << n;
        ASSERT_GT(sample, now - kRing) << n;
        ASSERT_LE(sample, now) << n;
        // Read and write pass each other every 11025 frames.
        ASSERT_EQ(sample == now, n % 11025 == 0) << n;
    }
}

struct ThresholdCase {
    std::int32_t index;
    float value;
    float sameAs;
};

void PrintTo(const ThresholdCase& c, std::ostream* os)
{
    *os << "parameter " << c.index << " at " << c.value << " as at " << c.sameAs;
}

StereoBuffer swungOutput(std::int32_t index, float value)
{
    TestHost host("WIBBO");
    host.startAndResume(44100.0f, 512);
    host.setParameter(index, value);
    return host.process(
        StereoBuffer::generate(30000, [](std::size_t i) { return std::sin(0.013f * static_cast<float>(i)) + noise(i) * 0.1f; },
                               [](std::size_t) { return 0.0f; }));
}

class WibboThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(WibboThreshold, ReadsAsAtTheValueOnItsSide)
{
    const ThresholdCase c = GetParam();
    const StereoBuffer out = swungOutput(c.index, c.value);
    EXPECT_EQ(out.left, swungOutput(c.index, c.sameAs).left);
    // And the two sides differ.
    const float otherSide = c.sameAs > 0.5f ? 0.0f : 1.0f;
    EXPECT_NE(out.left, swungOutput(c.index, otherSide).left);
}

// Direction reads forwards only above 0.5 (its text says "Forwards" from 0.5 up);
// interpolation is on from 0.5, as its text says.
INSTANTIATE_TEST_SUITE_P(
    HalfPoints, WibboThreshold,
    ::testing::Values(ThresholdCase{kDirection, 0.5f, 0.0f}, ThresholdCase{kDirection, 0.50000006f, 1.0f},
                      ThresholdCase{kInterp, 0.5f, 1.0f}, ThresholdCase{kInterp, 0.49999997f, 0.0f}));

// The coarse value whose 116 Hz term is exactly 5 Hz (fine at 0.5 adds 0).
constexpr float kCoarseFiveHertz = 5.0f / 116.0f;
// A frame at the trough of the 1 Hz wave.
constexpr std::size_t kTrough = 33080;

TEST(WibboNumbered, FiveHertzRunsTheFoldedOscillatorAndAboveItTheRecursiveOne)
{
    ASSERT_EQ(kCoarseFiveHertz * 116.0f + (0.5f * 2.0f - 1.0f), 5.0f);
    const float justAbove = std::nextafter(kCoarseFiveHertz, 1.0f);
    ASSERT_GT(justAbove * 116.0f, 5.0f);
    struct Case {
        float coarse;
        long least, most;
    };
    // At the trough of the 1 Hz wave the folded oscillator sits at -1 (speed 0.25); the
    // recursive one, never run yet, starts near 0 (speed about 1).
    for (const Case& c : {Case{kCoarseFiveHertz, 24, 30}, Case{justAbove, 98, 106}}) {
        NumberedHost wibbo;
        ASSERT_TRUE(wibbo.started());
        wibbo.fillRingThenSwing();
        wibbo.run(kTrough - kRing);
        wibbo.host.setParameter(kCoarse, c.coarse);
        const StereoBuffer out = wibbo.run(101);
        const long moved = advance(out.left[0], out.left[100]);
        EXPECT_GE(moved, c.least) << c.coarse;
        EXPECT_LE(moved, c.most) << c.coarse;
    }
}

TEST(WibboNumbered, TheFoldedOscillatorResumesWhereItStopped)
{
    NumberedHost wibbo;
    ASSERT_TRUE(wibbo.started());
    wibbo.fillRingThenSwing();
    wibbo.run(kTrough - kRing);  // speed 0.25
    wibbo.host.setParameter(kCoarse, 20.0f / 116.0f);
    wibbo.run(1000);
    wibbo.host.setParameter(kCoarse, kCoarseOneHertz);
    const StereoBuffer out = wibbo.run(101);
    const long moved = advance(out.left[0], out.left[100]);
    EXPECT_GE(moved, 24);
    EXPECT_LE(moved, 27);
}

TEST(WibboNumbered, ZeroHertzKeepsTheSpeedItHad)
{
    NumberedHost wibbo;
    ASSERT_TRUE(wibbo.started());
    wibbo.fillRingThenSwing();
    wibbo.run(4000);  // the wave on its way down from 0 to -1
    wibbo.host.setParameter(kCoarse, 0.0f);
    wibbo.host.setParameter(kFine, 0.5f);
    const StereoBuffer out = wibbo.run(20001);
    const long first = advance(out.left[0], out.left[10000]);
    const long second = advance(out.left[10000], out.left[20000]);
    EXPECT_NEAR(static_cast<double>(first), static_cast<double>(second), 1.0);
    // Drifting against the write at a constant rate: not speed 1.
    EXPECT_LT(first, 9000);
}

TEST(WibboNumbered, NegativeFrequencySettlesAtAnEndOfTheSwing)
{
    struct Case {
        std::size_t framesBefore;  // after the ring is full: where the wave is
        long perThousand;          // entries per 1000 frames once settled
    };
    // Half a period in, the folded phase is falling (it settles at -sign, speed 0.25); a
    // quarter later it is rising after the sign flip (+sign = -1, speed 0.25 again);
    // further on it falls with the sign flipped (-sign = +1, speed 1.75).
    for (const Case& c : {Case{0, 250}, Case{11025, 250}, Case{16000, 1750}}) {
        NumberedHost wibbo;
        ASSERT_TRUE(wibbo.started());
        wibbo.fillRingThenSwing();
        wibbo.run(c.framesBefore);
        wibbo.host.setParameter(kCoarse, 0.0f);
        wibbo.host.setParameter(kFine, 0.0f);  // -1 Hz
        wibbo.run(60000);
        const StereoBuffer out = wibbo.run(1001);
        EXPECT_NEAR(static_cast<double>(advance(out.left[0], out.left[1000])), static_cast<double>(c.perThousand), 1.0)
            << c.framesBefore;
    }
}

struct Setting {
    const char* name;
    float coarse, direction, depth, interp;
};

void PrintTo(const Setting& s, std::ostream* os)
{
    *os << s.name;
}

constexpr Setting kSettings[] = {
    {"defaults", kCoarseOneHertz, 1.0f, 1.0f, 0.0f},    {"interpolated", kCoarseOneHertz, 1.0f, 1.0f, 1.0f},
    {"backwards", kCoarseOneHertz, 0.0f, 1.0f, 0.0f},   {"backwards_interpolated", kCoarseOneHertz, 0.0f, 1.0f, 1.0f},
    {"depth_0", kCoarseOneHertz, 1.0f, 0.0f, 0.0f},     {"recursive_20Hz", 20.0f / 116.0f, 1.0f, 1.0f, 1.0f},
    {"recursive_backwards", 1.0f, 0.0f, 1.0f, 0.0f},
};

class WibboSetting : public ::testing::TestWithParam<Setting> {
protected:
    void SetUp() override
    {
        ASSERT_NE(host.startAndResume(44100.0f, 512), nullptr) << host.loadError();
        host.setParameter(kCoarse, GetParam().coarse);
        host.setParameter(kDirection, GetParam().direction);
        host.setParameter(kDepth, GetParam().depth);
        host.setParameter(kInterp, GetParam().interp);
    }

    TestHost host{"WIBBO"};
};

TEST_P(WibboSetting, RightInputAloneGivesSilence)
{
    const StereoBuffer out = host.process(StereoBuffer::generate(
        3 * kRing, [](std::size_t) { return 0.0f; }, [](std::size_t i) { return noise(i); }));
    for (std::size_t i = 0; i < out.frames(); ++i) {
        ASSERT_EQ(out.left[i], 0.0f) << i;
        ASSERT_EQ(out.right[i], 0.0f) << i;
    }
}

TEST_P(WibboSetting, NonFiniteInputIsWrittenAsSilence)
{
    StereoBuffer in = noiseInput(4 * kRing);
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (std::size_t k = 0; k < 3; ++k) {
        in.left[100 + 100 * k] = bad[k];
        in.right[150 + 100 * k] = bad[k];
    }
    const StereoBuffer out = host.process(in);
    for (std::size_t i = 0; i < out.frames(); ++i) {
        ASSERT_TRUE(std::isfinite(out.left[i])) << i;
        ASSERT_EQ(out.right[i], out.left[i]) << i;
    }
    if (GetParam().depth == 0.0f) {
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(out.left[100 + 100 * k], 0.0f);
    }
}

TEST_P(WibboSetting, BlockSizeDoesNotMatter)
{
    const StereoBuffer in = noiseInput(30000);
    const StereoBuffer reference = host.process(in);
    for (std::int32_t block : {1, 7, 100, 4096}) {
        TestHost other("WIBBO");
        ASSERT_NE(other.startAndResume(44100.0f, block), nullptr);
        other.setParameter(kCoarse, GetParam().coarse);
        other.setParameter(kDirection, GetParam().direction);
        other.setParameter(kDepth, GetParam().depth);
        other.setParameter(kInterp, GetParam().interp);
        EXPECT_EQ(other.process(in).left, reference.left) << "blocks of " << block;
    }
}

TEST_P(WibboSetting, InPlaceIsTheSameAsSeparateBuffers)
{
    TestHost other("WIBBO");
    ASSERT_NE(other.startAndResume(44100.0f, 512), nullptr);
    other.setParameter(kCoarse, GetParam().coarse);
    other.setParameter(kDirection, GetParam().direction);
    other.setParameter(kDepth, GetParam().depth);
    other.setParameter(kInterp, GetParam().interp);
    const StereoBuffer in = noiseInput(30000);
    StereoBuffer buffer = in;
    other.processInPlace(buffer);
    const StereoBuffer out = host.process(in);
    EXPECT_EQ(buffer.left, out.left);
    EXPECT_EQ(buffer.right, out.right);
}

INSTANTIATE_TEST_SUITE_P(Settings, WibboSetting, ::testing::ValuesIn(kSettings),
                         [](const ::testing::TestParamInfo<Setting>& info) { return std::string(info.param.name); });

TEST_F(WibboAudio, ACountOfZeroOrLessLeavesTheOutputsUntouched)
{
    AEffect* effect = host.effect();
    std::vector<float> inLeft(64, 0.5f), inRight(64, 0.5f), outLeft(64, 7.0f), outRight(64, -7.0f);
    float* inputs[2] = {inLeft.data(), inRight.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};
    for (std::int32_t count : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        effect->processReplacing(effect, inputs, outputs, count);
        effect->process(effect, inputs, outputs, count);
    }
    for (std::size_t i = 0; i < 64; ++i) {
        ASSERT_EQ(outLeft[i], 7.0f);
        ASSERT_EQ(outRight[i], -7.0f);
    }
    // And nothing moved: what follows is what a fresh instance gives.
    TestHost fresh("WIBBO");
    ASSERT_NE(fresh.startAndResume(44100.0f, 512), nullptr);
    const StereoBuffer in = noiseInput(20000);
    EXPECT_EQ(host.process(in).left, fresh.process(in).left);
}

TEST_F(WibboAudio, NothingIsResetBySuspendResumeProgramOrRate)
{
    const StereoBuffer in = noiseInput(60000);
    const StereoBuffer reference = host.process(in);

    TestHost other("WIBBO");
    ASSERT_NE(other.startAndResume(44100.0f, 512), nullptr);
    std::vector<float> left;
    auto part = [&](std::size_t from, std::size_t to) {
        StereoBuffer piece(to - from);
        for (std::size_t i = from; i < to; ++i) {
            piece.left[i - from] = in.left[i];
            piece.right[i - from] = in.right[i];
        }
        const StereoBuffer out = other.process(piece);
        left.insert(left.end(), out.left.begin(), out.left.end());
    };
    part(0, 10000);
    other.suspend();
    other.resume();
    part(10000, 20000);
    other.selectProgram(0);
    part(20000, 30000);
    other.suspend();
    other.setSampleRate(96000.0f);
    other.setBlockSize(64);
    other.resume();
    part(30000, 45000);
    other.dispatch(effSetBlockSizeAndSampleRate, 0, 333, nullptr, 22050.0f);
    other.dispatch(effStartProcess);
    other.dispatch(effStopProcess);
    part(45000, 60000);
    EXPECT_EQ(left, reference.left);
}

TEST_F(WibboAudio, TheHostRateNeverReachesTheProcessing)
{
    // The oscillators keep the rate of construction: at any host rate the same samples
    // come out, so the modulation runs at frequency x hostRate / 44100 in time.
    const StereoBuffer in = noiseInput(50000);
    const StereoBuffer reference = host.process(in);
    for (float rate : {48000.0f, 96000.0f, 8000.0f, 0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        TestHost other("WIBBO");
        ASSERT_NE(other.startAndResume(rate, 512), nullptr);
        EXPECT_EQ(other.process(in).left, reference.left) << rate;
    }
}

TEST_F(WibboAudio, LargeInputStaysFinite)
{
    host.setParameter(kInterp, 1.0f);
    const StereoBuffer out = host.process(StereoBuffer::generate(
        50000, [](std::size_t i) { return i % 2 == 0 ? 1e30f : -1e30f; }, [](std::size_t) { return 1e30f; }));
    for (float v : out.left)
        ASSERT_TRUE(std::isfinite(v));
}

}  // namespace
