// The tremolo and auto-pan gains through their libraries, on frames where the
// oscillator's value v is known by hand; m = (v + 1) / 2 runs from 0 at the wave's
// bottom to 1 at its top. With depth d, level L and input x the tremolo answers
// (x m d + x (1 - d)) L on both channels; the auto-pan scales the left input by
// m d + (1 - d) and the right by (1 - m) d + (1 - d), then both by L.
#include "ModulationParameters.h"
#include "TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

constexpr float kRate = 44100.0f;

StereoBuffer sweep(std::size_t frames)
{
    return StereoBuffer::generate(
        frames, [](std::size_t i) { return std::sin(0.01f * static_cast<float>(i)); },
        [](std::size_t i) { return 0.5f - 0.001f * static_cast<float>(i % 1000); });
}

// At the default frequency (value 0.5 x 30 Hz = 15 Hz) a period lasts 44100 / 15 = 2940
// frames. The sine starts at 0 and peaks 735 frames on; the sawtooth steps before it
// answers, so frame n reads 1 - 2 (n + 1) / 2940; the square is +1 for its first 1470
// frames and -1 for the next 1470.
struct KnownFrame {
    const char* wave;
    float waveValue;
    std::size_t frame;
    float m;
    float tolerance;  // 0: m is exact and so is the output
};

constexpr KnownFrame kKnownFrames[] = {
    {"sine", 0.0f, 0, 0.5f, 0.0f},        {"sine", 0.0f, 735, 1.0f, 1e-5f},     {"sine", 0.0f, 2205, 0.0f, 1e-5f},
    {"sawtooth", 0.2f, 734, 0.75f, 1e-6f}, {"sawtooth", 0.2f, 1469, 0.5f, 1e-6f}, {"sawtooth", 0.2f, 2204, 0.25f, 1e-6f},
    {"square", 0.6f, 1, 1.0f, 0.0f},      {"square", 0.6f, 700, 1.0f, 0.0f},    {"square", 0.6f, 1400, 1.0f, 0.0f},
    {"square", 0.6f, 1500, 0.0f, 0.0f},   {"square", 0.6f, 2200, 0.0f, 0.0f},   {"square", 0.6f, 2900, 0.0f, 0.0f},
};

struct Setting {
    float depth;
    float level;
};

constexpr Setting kSettings[] = {{1.0f, 1.0f}, {0.3f, 0.5f}, {0.7f, 0.8f}, {0.25f, 0.9f}, {0.0f, 0.6f}};

// A constant input, different on each channel.
constexpr float kLeftIn = 0.8f;
constexpr float kRightIn = -0.6f;

struct Frame {
    float left;
    float right;
};

Frame tremoloOutput(float m, float d, float level)
{
    return {(kLeftIn * m * d + kLeftIn * (1.0f - d)) * level, (kRightIn * m * d + kRightIn * (1.0f - d)) * level};
}

Frame pannerOutput(float m, float d, float level)
{
    return {kLeftIn * (m * d + (1.0f - d)) * level, kRightIn * ((1.0f - m) * d + (1.0f - d)) * level};
}

struct GainCase {
    const char* library;
    Frame (*expected)(float m, float depth, float level);
};

void PrintTo(const GainCase& c, std::ostream* os)
{
    *os << c.library;
}

class GainLaw : public ::testing::TestWithParam<GainCase> {
protected:
    void SetUp() override { ASSERT_NE(host.startAndResume(kRate, 512), nullptr) << host.loadError(); }
    TestHost host{GetParam().library};
};

TEST_P(GainLaw, OnFramesOfKnownModulation)
{
    for (const Setting& s : kSettings) {
        host.setParameter(kDepth, s.depth);
        host.setParameter(kLevel, s.level);
        float renderedWave = -1.0f;
        StereoBuffer out;
        for (const KnownFrame& k : kKnownFrames) {
            if (k.waveValue != renderedWave) {
                host.setParameter(kOscWave, k.waveValue);
                host.resume();  // a fresh oscillator, from the start of its period
                out = host.processConstant(3000, kLeftIn, kRightIn);
                renderedWave = k.waveValue;
            }
            const Frame e = GetParam().expected(k.m, s.depth, s.level);
            const auto where = ::testing::Message()
                               << k.wave << " frame " << k.frame << ", depth " << s.depth << ", level " << s.level;
            if (k.tolerance == 0.0f) {
                EXPECT_EQ(out.left[k.frame], e.left) << where;
                EXPECT_EQ(out.right[k.frame], e.right) << where;
            } else {
                // |x| d L is below 1, so the error of m bounds that of the output.
                EXPECT_NEAR(out.left[k.frame], e.left, k.tolerance) << where;
                EXPECT_NEAR(out.right[k.frame], e.right, k.tolerance) << where;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Libraries, GainLaw,
                         ::testing::Values(GainCase{"VORTREM", tremoloOutput}, GainCase{"VORPAN", pannerOutput}));

class Tremolo : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(host.startAndResume(kRate, 512), nullptr) << host.loadError(); }
    TestHost host{"VORTREM"};
};

TEST_F(Tremolo, DefaultsGiveAFifteenHertzSineFromZeroToOne)
{
    const StereoBuffer out = host.processConstant(2940, 1.0f, 1.0f);
    EXPECT_EQ(out.left[0], 0.5f);
    EXPECT_EQ(out.right[0], 0.5f);
    for (std::size_t i = 0; i < out.frames(); ++i) {
        ASSERT_GE(out.left[i], 0.0f);
        ASSERT_LE(out.left[i], 1.0f);
    }
    EXPECT_NEAR(out.left[735], 1.0f, 1e-4);
    EXPECT_NEAR(out.left[2205], 0.0f, 1e-4);
}

TEST_F(Tremolo, DepthZeroPassesTheInputTimesTheLevel)
{
    host.setParameter(kDepth, 0.0f);
    host.setParameter(kLevel, 0.5f);
    for (float wave : {0.0f, 0.2f, 0.4f, 0.6f, 0.75f, 0.9f}) {
        host.setParameter(kOscWave, wave);
        const StereoBuffer in = sweep(1000);
        const StereoBuffer out = host.process(in);
        for (std::size_t i = 0; i < in.frames(); ++i) {
            ASSERT_EQ(out.left[i], in.left[i] * 0.5f) << "wave " << wave << ", frame " << i;
            ASSERT_EQ(out.right[i], in.right[i] * 0.5f) << "wave " << wave << ", frame " << i;
        }
    }
}

TEST_F(Tremolo, AddingAddsToWhatTheOutputsHold)
{
    const StereoBuffer replaced = host.processConstant(600, 1.0f, -1.0f);
    host.resume();
    const StereoBuffer added = host.processAdding(StereoBuffer(600, 1.0f, -1.0f), StereoBuffer(600, 0.25f, 0.25f));
    for (std::size_t i = 0; i < 600; ++i) {
        ASSERT_EQ(added.left[i], 0.25f + replaced.left[i]) << i;
        ASSERT_EQ(added.right[i], 0.25f + replaced.right[i]) << i;
    }
}

TEST_F(Tremolo, InPlaceAndBlockSizeDoNotChangeTheResult)
{
    host.setParameter(kOscWave, 0.4f);
    const StereoBuffer in = sweep(2000);
    const StereoBuffer reference = host.process(in);
    host.resume();
    host.setBlockSize(7);
    StereoBuffer buffer = in;
    host.processInPlace(buffer);
    EXPECT_EQ(buffer.left, reference.left);
    EXPECT_EQ(buffer.right, reference.right);
}

class Panner : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(host.startAndResume(kRate, 512), nullptr) << host.loadError(); }
    TestHost host{"VORPAN"};
};

TEST_F(Panner, DefaultsSwingBetweenTheChannels)
{
    const StereoBuffer out = host.processConstant(1000, 1.0f, 1.0f);
    EXPECT_EQ(out.left[0], 0.5f);
    EXPECT_EQ(out.right[0], 0.5f);
    EXPECT_NEAR(out.left[735], 1.0f, 1e-4);
    EXPECT_NEAR(out.right[735], 0.0f, 1e-4);
}

TEST_F(Panner, SquareAtHalfDepthAlternatesTheChannels)
{
    host.setParameter(kOscWave, 0.6f);
    host.setParameter(kDepth, 0.5f);
    const StereoBuffer out = host.processConstant(4000, 1.0f, 1.0f);
    for (std::size_t i = 0; i < out.frames(); ++i) {
        const bool leftHigh = out.left[i] == 1.0f && out.right[i] == 0.5f;
        const bool rightHigh = out.left[i] == 0.5f && out.right[i] == 1.0f;
        ASSERT_TRUE(leftHigh || rightHigh) << "frame " << i << ": " << out.left[i] << ", " << out.right[i];
    }
    EXPECT_EQ(out.left[0], 1.0f);
    EXPECT_EQ(out.left[1500], 0.5f);
}

TEST_F(Panner, EachOutputComesOnlyFromItsOwnInput)
{
    for (float wave : {0.0f, 0.4f, 0.9f}) {
        host.setParameter(kOscWave, wave);
        const StereoBuffer out = host.process(StereoBuffer::generate(
            2000, [](std::size_t i) { return std::cos(0.02f * static_cast<float>(i)); },
            [](std::size_t) { return 0.0f; }));
        for (float v : out.right)
            ASSERT_EQ(v, 0.0f);
    }
}

TEST_F(Panner, DepthZeroPassesBothChannels)
{
    host.setParameter(kDepth, 0.0f);
    const StereoBuffer in = sweep(1000);
    const StereoBuffer out = host.process(in);
    EXPECT_EQ(out.left, in.left);
    EXPECT_EQ(out.right, in.right);
}

}  // namespace
