// The audio path of the KZM library on noise: the level, the dry signal when no step
// sounds or nothing recirculates, the left input alone, non-finite input, and the
// three ways of processing. The echoes are in EchoTest.cpp, the fade in
// ReleaseFadeTest.cpp.
#include "KzmHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Left holds pseudo-random samples in [-amplitude, amplitude), fixed for each seed; right is a
// constant 0.25 that the expectations below never see in the output.
StereoBuffer noise(std::size_t frames, float amplitude, std::uint32_t seed = 7)
{
    StereoBuffer buffer(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, so the sequence repeats exactly on every run.
        seed = seed * 1664525u + 1013904223u;
        // seed >> 8 keeps the top 24 bits (0 to 16777215); dividing by 2^23 gives 0 up to just
        // under 2, and subtracting 1 gives [-1, 1).
        buffer.left[i] = (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f) * amplitude;
        buffer.right[i] = 0.25f;
    }
    return buffer;
}

class AudioPath : public KzmHost {};

TEST_F(AudioPath, LevelZeroIsSilence)
{
    host.setParameter(kLevel, 0.0f);
    const StereoBuffer out = host.process(noise(20000, 1.0f));
    for (std::size_t i = 0; i < out.frames(); ++i) {
        ASSERT_EQ(out.left[i], 0.0f) << i;
        ASSERT_EQ(out.right[i], 0.0f) << i;
    }
}

TEST_F(AudioPath, AllStepsOffGiveHalfTheLeftInputTimesTheLevel)
{
    // Pattern 0 mutes every step, so only the dry half remains: an input of 0.8 at level 0.3 gives
    // exactly 0.12 on both channels.
    setPattern(0);
    for (float level : {1.0f, 0.3f}) {
        host.setParameter(kLevel, level);
        const StereoBuffer in = noise(12000, 1.0f, 99);
        const StereoBuffer out = host.process(in);
        for (std::size_t i = 0; i < out.frames(); ++i) {
            ASSERT_EQ(out.left[i], in.left[i] * 0.5f * level) << i;
            ASSERT_EQ(out.right[i], out.left[i]) << i;
        }
    }
}

TEST_F(AudioPath, TheRightInputIsIgnored)
{
    StereoBuffer in = noise(12000, 1.0f);
    // Moves the noise onto the right channel and zeroes the left, so any sound in the output could
    // only come from the right input.
    for (std::size_t i = 0; i < in.frames(); ++i)
        std::swap(in.left[i], in.right[i]), in.left[i] = 0.0f;
    const StereoBuffer out = host.process(in);
    for (std::size_t i = 0; i < out.frames(); ++i) {
        ASSERT_EQ(out.left[i], 0.0f) << i;
        ASSERT_EQ(out.right[i], 0.0f) << i;
    }
}

TEST_F(AudioPath, WithoutFeedbackOnlyTheDrySignalSounds)
{
    // With no feedback nothing recirculates, so whichever steps the pattern sounds, the output is
    // the dry half at level 0.8.
    host.setParameter(kFeedback, 0.0f);
    host.setParameter(kLevel, 0.8f);
    for (std::uint32_t pattern : {0xFFFFu, 0x0000u, 0x1111u}) {
        setPattern(pattern);
        const StereoBuffer in = noise(12000, 1.0f, pattern);
        const StereoBuffer out = host.process(in);
        for (std::size_t i = 0; i < out.frames(); ++i) {
            const float dry = in.left[i] * 0.5f * 0.8f;
            // Exact with the fade at rest; within a rounding while it runs.
            ASSERT_NEAR(out.left[i], dry, 1e-7f) << i;
            if (pattern != 0x1111u) {
                ASSERT_EQ(out.left[i], dry) << i;
            }
        }
    }
}

TEST_F(AudioPath, ANonFiniteInputDoesNotStick)
{
    StereoBuffer in = noise(30000, 0.5f);
    // At these frames the dry part carries the input straight to the output, so the loop skips
    // them.
    const std::size_t bad[] = {1000, 2000, 3000, 4000, 12000};
    in.left[1000] = kNaN;
    in.left[2000] = kInfinity;
    in.left[3000] = 3e38f;  // finite, but twice it is not
    in.left[4000] = -kInfinity;
    in.left[12000] = kNaN;
    // With every step sounding, the bad samples enter the line and are recirculated.
    setPattern(0xFFFF);
    const StereoBuffer out = host.process(in);
    for (std::size_t i = 0; i < out.frames(); ++i) {
        if (std::find(std::begin(bad), std::end(bad), i) != std::end(bad))
            continue;  // the dry part of that one sample
        ASSERT_TRUE(std::isfinite(out.left[i])) << i;
        // At the default level 0.5 the output is 0.5 × 0.5 × (dry + return), and the limiter holds
        // the return within 1, which gives the bound 0.25 × (|x| + 1).
        ASSERT_LE(std::fabs(out.left[i]), 0.5f * 0.5f * (std::fabs(in.left[i]) + 1.0f)) << i;
        ASSERT_EQ(out.right[i], out.left[i]) << i;
    }
    // And the plug-in goes on as before: with the steps muted, silence in gives silence
    // out once the release fade has run.
    setPattern(0);
    const StereoBuffer quiet = host.process(StereoBuffer(20000));
    // The last sample is zero only if nothing non-finite is left circulating in the line.
    EXPECT_EQ(quiet.left.back(), 0.0f);
}

// The three modes each run on their own host started the same way, so each begins from the same
// state that host.process began from.
TEST_F(AudioPath, AddingAddsAndInPlaceMatches)
{
    const StereoBuffer in = noise(9000, 0.7f);
    const StereoBuffer replaced = host.process(in);

    TestHost adding("KZM");
    ASSERT_NE(adding.startAndResume(kHostRate, 100), nullptr);
    const StereoBuffer before = noise(9000, 0.3f, 1234);
    const StereoBuffer added = adding.processAdding(in, before);

    TestHost inPlace("KZM");
    ASSERT_NE(inPlace.startAndResume(kHostRate, 100), nullptr);
    StereoBuffer buffer = in;
    inPlace.processInPlace(buffer);

    for (std::size_t i = 0; i < in.frames(); ++i) {
        // Adding must equal the earlier contents plus the replacing output bit for bit, and
        // in-place must equal replacing exactly.
        ASSERT_EQ(added.left[i], before.left[i] + replaced.left[i]) << i;
        ASSERT_EQ(added.right[i], before.right[i] + replaced.right[i]) << i;
        ASSERT_EQ(buffer.left[i], replaced.left[i]) << i;
        ASSERT_EQ(buffer.right[i], replaced.right[i]) << i;
    }
}

TEST_F(AudioPath, BlockSizeDoesNotMatterWithoutATransport)
{
    const StereoBuffer in = noise(12000, 0.7f);
    const StereoBuffer reference = host.process(in);
    // Block sizes from a single frame up to 4096 must reproduce the reference sample for sample.
    for (std::int32_t block : {1, 7, 512, 4096}) {
        TestHost other("KZM");
        ASSERT_NE(other.startAndResume(kHostRate, block), nullptr);
        const StereoBuffer out = other.process(in);
        for (std::size_t i = 0; i < in.frames(); ++i)
            ASSERT_EQ(out.left[i], reference.left[i]) << "block " << block << ", sample " << i;
    }
}

}  // namespace
