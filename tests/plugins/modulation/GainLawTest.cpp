// The tremolo and auto-pan gain laws on known inputs, through the libraries, against a
// reference computed from the oscillator and the written formulas.
#include "TestHost.h"
#include "TremoloOscillator.h"

#include "host/EffectOpcodes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kRate = 44100.0f;

StereoBuffer sweep(std::size_t frames)
{
    return StereoBuffer::generate(
        frames, [](std::size_t i) { return std::sin(0.01f * static_cast<float>(i)); },
        [](std::size_t i) { return 0.5f - 0.001f * static_cast<float>(i % 1000); });
}

// The oscillator's positions m = (v + 1) / 2 for a free-running effect at its parameters.
std::vector<float> modulation(float rateValue, float waveValue, std::size_t frames)
{
    RandomSource random;
    TremoloOscillator oscillator(kRate, rateValue, 125.0f, waveValue, random);
    std::vector<float> m(frames);
    for (float& position : m)
        position = (oscillator.tick(rateValue * 30.0f, 120.0f, waveValue, false) + 1.0f) * 0.5f;
    return m;
}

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

TEST_F(Tremolo, MatchesTheWrittenLawOnEveryFrame)
{
    struct Setting {
        float rate, wave, depth, level;
    };
    for (const Setting& s : {Setting{0.5f, 0.0f, 1.0f, 1.0f}, Setting{0.1f, 0.6f, 0.3f, 0.5f},
                             Setting{0.9f, 0.4f, 0.7f, 0.8f}, Setting{0.02f, 0.75f, 0.5f, 1.0f},
                             Setting{0.3f, 0.2f, 0.25f, 0.9f}}) {
        host.setParameter(0, s.rate);
        host.setParameter(1, s.wave);
        host.setParameter(4, s.depth);
        host.setParameter(5, s.level);
        host.resume();  // every waveform from phase 0
        const StereoBuffer in = sweep(3000);
        const StereoBuffer out = host.process(in);
        const std::vector<float> m = modulation(s.rate, s.wave, in.frames());
        for (std::size_t i = 0; i < in.frames(); ++i) {
            const float left = (in.left[i] * m[i] * s.depth + in.left[i] * (1.0f - s.depth)) * s.level;
            const float right = (in.right[i] * m[i] * s.depth + in.right[i] * (1.0f - s.depth)) * s.level;
            ASSERT_EQ(out.left[i], left) << "frame " << i << ", wave " << s.wave;
            ASSERT_EQ(out.right[i], right) << "frame " << i << ", wave " << s.wave;
        }
    }
}

TEST_F(Tremolo, DepthZeroPassesTheInputTimesTheLevel)
{
    host.setParameter(4, 0.0f);
    host.setParameter(5, 0.5f);
    for (float wave : {0.0f, 0.2f, 0.4f, 0.6f, 0.75f, 0.9f}) {
        host.setParameter(1, wave);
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
    host.setParameter(1, 0.4f);
    const StereoBuffer in = sweep(2000);
    const StereoBuffer reference = host.process(in);
    host.resume();
    host.setBlockSize(7);
    StereoBuffer buffer = in;
    host.processInPlace(buffer);
    EXPECT_EQ(buffer.left, reference.left);
    EXPECT_EQ(buffer.right, reference.right);
}

TEST_F(Tremolo, TempoSyncRunsOneCyclePerBeat)
{
    host.setTempo(120.0);
    host.selectProgram(1);
    host.setParameter(1, 0.6f);  // square: the fall marks half a cycle
    host.resume();
    const StereoBuffer out = host.processConstant(44100, 1.0f, 1.0f);
    std::size_t fall = 0;
    for (std::size_t i = 1; i < out.frames() && fall == 0; ++i)
        if (out.left[i] < out.left[i - 1])
            fall = i;
    EXPECT_EQ(fall, 11025u);  // half of 22050 frames at 2 Hz
}

TEST_F(Tremolo, HostWithoutTempoRunsAt125ThenAt120)
{
    host.setTempo(0.0);
    host.selectProgram(1);
    host.setParameter(0, 0.0f);  // "1/16": 16 cycles per beat
    host.setParameter(1, 0.6f);
    host.resume();
    const StereoBuffer out = host.processConstant(1023, 1.0f, 1.0f);
    std::size_t fall = 0;
    for (std::size_t i = 1; i < out.frames() && fall == 0; ++i)
        if (out.left[i] < out.left[i - 1])
            fall = i;
    // 125 beats per minute: 33.33 Hz, a half cycle of 661.5 frames.
    EXPECT_EQ(fall, 662u);
}

class BarRestart : public Tremolo {
protected:
    void SetUp() override
    {
        Tremolo::SetUp();
        host.setParameter(3, 1.0f);
    }
    // Constant input 1: the sine at its start gives a gain of exactly 0.5.
    StereoBuffer run(std::size_t frames) { return host.processConstant(frames, 1.0f, 1.0f); }
};

TEST_F(BarRestart, StandingOnABarStartHoldsTheWaveAtItsStart)
{
    host.setTransport(4.02, 4.0);
    const StereoBuffer out = run(300);
    for (float v : out.left)
        ASSERT_EQ(v, 0.5f);
}

TEST_F(BarRestart, NoRestartAwayFromTheBarStart)
{
    for (double ppq : {4.1, 4.5, 7.99}) {
        host.setTransport(ppq, 4.0);
        const StereoBuffer out = run(300);
        EXPECT_NE(out.left[1], 0.5f) << "ppq " << ppq;
    }
}

TEST_F(BarRestart, FirstBarRestartsOnlyOnce)
{
    run(100);
    host.setTransport(0.05, 0.0);
    const StereoBuffer first = run(200);
    const StereoBuffer second = run(200);
    host.setParameter(3, 0.0f);
    host.resume();
    host.withoutTimeInfo();
    const StereoBuffer fresh = run(400);
    for (std::size_t i = 0; i < 200; ++i) {
        ASSERT_EQ(first.left[i], fresh.left[i]) << i;
        ASSERT_EQ(second.left[i], fresh.left[200 + i]) << i;
    }
}

TEST_F(BarRestart, NeedsHSyncAboveHalfAndValidBars)
{
    host.setParameter(3, 0.5f);
    host.setTransport(4.02, 4.0);
    EXPECT_NE(run(10).left[5], 0.5f);
    host.setParameter(3, 1.0f);
    host.setTransport(4.02, 4.0, kVstPpqPosValid);
    EXPECT_NE(run(10).left[5], 0.5f);
    host.withoutTimeInfo();
    EXPECT_NE(run(10).left[5], 0.5f);
}

TEST_F(BarRestart, AsksForTheTimeOncePerBlock)
{
    host.setTransport(4.5, 4.0);
    host.setBlockSize(64);
    host.clearCalls();
    run(640);
    EXPECT_EQ(host.countOf(audioMasterGetTime), 10u);
    EXPECT_EQ(host.calls().front().value, kVstPpqPosValid | kVstBarsValid);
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

TEST_F(Panner, MatchesTheWrittenLawOnEveryFrame)
{
    struct Setting {
        float rate, wave, depth, level;
    };
    for (const Setting& s : {Setting{0.5f, 0.0f, 1.0f, 1.0f}, Setting{0.1f, 0.6f, 0.3f, 0.5f},
                             Setting{0.9f, 0.4f, 0.7f, 0.8f}, Setting{0.3f, 0.2f, 0.25f, 0.9f}}) {
        host.setParameter(0, s.rate);
        host.setParameter(1, s.wave);
        host.setParameter(4, s.depth);
        host.setParameter(5, s.level);
        host.resume();
        const StereoBuffer in = sweep(3000);
        const StereoBuffer out = host.process(in);
        const std::vector<float> m = modulation(s.rate, s.wave, in.frames());
        for (std::size_t i = 0; i < in.frames(); ++i) {
            const float leftGain = m[i] * s.depth + (1.0f - s.depth);
            const float rightGain = (1.0f - m[i]) * s.depth + (1.0f - s.depth);
            ASSERT_EQ(out.left[i], in.left[i] * leftGain * s.level) << "frame " << i;
            ASSERT_EQ(out.right[i], in.right[i] * rightGain * s.level) << "frame " << i;
            ASSERT_NEAR(leftGain + rightGain, 2.0f - s.depth, 1e-6f);
        }
    }
}

TEST_F(Panner, SquareAtHalfDepthAlternatesTheChannels)
{
    host.setParameter(1, 0.6f);
    host.setParameter(4, 0.5f);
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
        host.setParameter(1, wave);
        const StereoBuffer out = host.process(StereoBuffer::generate(
            2000, [](std::size_t i) { return std::cos(0.02f * static_cast<float>(i)); },
            [](std::size_t) { return 0.0f; }));
        for (float v : out.right)
            ASSERT_EQ(v, 0.0f);
    }
}

TEST_F(Panner, DepthZeroPassesBothChannels)
{
    host.setParameter(4, 0.0f);
    const StereoBuffer in = sweep(1000);
    const StereoBuffer out = host.process(in);
    EXPECT_EQ(out.left, in.left);
    EXPECT_EQ(out.right, in.right);
}

}  // namespace
