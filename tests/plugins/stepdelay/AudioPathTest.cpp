// The audio path of the KZM library on known inputs: the dry signal, the tuned comb
// with its limiter, the release fade and the level, checked sample for sample against
// the written law run on a delay line of the kit with the same step decisions.
#include "PitchDraw.h"
#include "PitchedDelayLine.h"
#include "StepClock.h"
#include "TestHost.h"

#include "dsp/RandomSource.h"
#include "host/EffectOpcodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>
#include <limits>
#include <vector>

namespace {

constexpr float kRate = 44100.0f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

StereoBuffer noise(std::size_t frames, float amplitude, std::uint32_t seed = 7)
{
    StereoBuffer buffer(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        buffer.left[i] = (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f) * amplitude;
        buffer.right[i] = 0.25f;
    }
    return buffer;
}

StereoBuffer impulse(std::size_t frames)
{
    StereoBuffer buffer(frames);
    buffer.left[0] = 1.0f;
    return buffer;
}

// The samples at which the step clock begins steps at 125 bpm (the host tells none).
std::vector<std::size_t> stepStarts(std::size_t frames)
{
    StepClock clock(kRate, 125.0f);
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < frames; ++i) {
        if (clock.tick(125.0f))
            starts.push_back(i);
    }
    return starts;
}

// The written per-sample law on a delay line of the kit. The step decisions (which step
// sounds, the drawn note, the fade) are made here from the pattern and the keys as the
// sequencer makes them, with a copy of the effect's random source.
class Reference {
public:
    Reference(float feedback, float level, std::uint32_t pattern, const std::int32_t (&keys)[12])
        : feedback_(feedback), level_(level), pattern_(pattern)
    {
        for (int i = 0; i < 12; ++i)
            keys_[i] = keys[i];
    }

    void beginStep()
    {
        stepIndex_ = (stepIndex_ + 1) % 16;
        if ((pattern_ >> stepIndex_) & 1u) {
            gate_ = 1.0f;
            pitch_ = drawPitch(random_, keys_, pitch_);
            sounding_ = true;
        } else {
            gate_ = 0.0f;
            if (sounding_) {
                fade_ = 1.0f;
                sounding_ = false;
            }
        }
    }
    void open() { gate_ = 1.0f; }

    float next(float x)
    {
        const float gain = fade_ > 0.0f ? feedback_ : gate_ * feedback_;
        const float w = line_.processSample(x, gain, pitch_);
        const float y = w + x;
        float out;
        if (fade_ > 0.0f) {
            const float m = fade_ - 1.0f / 1024.0f;
            out = (1.0f - gate_) * x * (1.0f - m) + m * y;
            fade_ = m;
        } else {
            out = y * gate_ + x * (1.0f - gate_);
        }
        return out * 0.5f * level_;
    }

private:
    PitchedDelayLine line_{kRate};
    RandomSource random_;
    float feedback_;
    float level_;
    std::uint32_t pattern_;
    std::int32_t keys_[12];
    std::int32_t stepIndex_ = 0;
    float gate_ = 0.0f;
    float fade_ = 0.0f;
    float pitch_ = 0.0f;
    bool sounding_ = false;
};

class AudioPath : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(host.startAndResume(kRate, 100), nullptr) << host.loadError(); }

    void setPattern(std::uint32_t bits)
    {
        for (std::int32_t k = 0; k < 16; ++k)
            host.setParameter(14 + k, static_cast<float>((bits >> k) & 1u));
    }
    void setKeys(const std::int32_t (&keys)[12])
    {
        for (std::int32_t i = 0; i < 12; ++i)
            host.setParameter(2 + i, static_cast<float>(keys[i]));
    }

    TestHost host{"KZM"};
};

constexpr std::int32_t kOnlyC[12] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::int32_t kDefaultKeys[12] = {1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0};
constexpr std::int32_t kUpperKeys[12] = {0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 1};

struct LawCase {
    const char* name;
    float feedback;
    float level;
    std::uint32_t pattern;
    const std::int32_t* keys;
    int openInFade;  // samples into the release fade at which a MIDI note opens the delay; -1: none
};

void PrintTo(const LawCase& c, std::ostream* os)
{
    *os << c.name;
}

class WrittenLaw : public AudioPath, public ::testing::WithParamInterface<LawCase> {};

TEST_P(WrittenLaw, EverySampleOfBothOutputs)
{
    const LawCase c = GetParam();
    std::int32_t keys[12];
    for (int i = 0; i < 12; ++i)
        keys[i] = c.keys[i];
    host.setParameter(1, c.feedback);
    host.setParameter(0, c.level);
    host.setParameter(32, c.openInFade >= 0 ? 1.0f : 0.0f);  // MIDI>Pch
    setPattern(c.pattern);
    setKeys(keys);

    const std::size_t frames = 3 * 5292 + 400;
    const StereoBuffer in = noise(frames, 0.6f);
    const std::vector<std::size_t> starts = stepStarts(frames);
    // The first muted step after the first one starts the fade.
    const std::size_t openAt = c.openInFade >= 0 ? starts[1] + static_cast<std::size_t>(c.openInFade) : frames;

    StereoBuffer out(frames);
    StereoBuffer part(openAt);
    for (std::size_t i = 0; i < openAt; ++i)
        part.left[i] = in.left[i], part.right[i] = in.right[i];
    const StereoBuffer first = host.process(part);
    StereoBuffer rest(frames - openAt);
    for (std::size_t i = openAt; i < frames; ++i)
        rest.left[i - openAt] = in.left[i], rest.right[i - openAt] = in.right[i];
    if (openAt < frames)
        host.sendEvents({midi::noteOn(61, 100)});  // toggles C sharp; the latched keys open the delay
    const StereoBuffer second = host.process(rest);

    Reference reference(c.feedback, c.level, c.pattern, keys);
    std::size_t nextStart = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        if (i == openAt)
            reference.open();
        if (nextStart < starts.size() && starts[nextStart] == i) {
            reference.beginStep();
            ++nextStart;
        }
        const float expected = reference.next(in.left[i]);
        const float left = i < openAt ? first.left[i] : second.left[i - openAt];
        const float right = i < openAt ? first.right[i] : second.right[i - openAt];
        ASSERT_EQ(left, expected) << "sample " << i;
        ASSERT_EQ(right, expected) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrittenLaw,
    ::testing::Values(LawCase{"fade_full_feedback", 1.0f, 1.0f, 0x0002, kOnlyC, -1},
                      LawCase{"fade_opened_by_midi", 0.6f, 0.8f, 0x0002, kOnlyC, 500},
                      LawCase{"comb_with_limiter", 1.0f, 0.5f, 0xFFFF, kOnlyC, -1},
                      LawCase{"drawn_notes", 0.9f, 1.0f, 0xFFFF, kDefaultKeys, -1},
                      LawCase{"upper_register", 0.7f, 0.3f, 0x5556, kUpperKeys, -1},
                      LawCase{"default_pattern", 1.0f, 0.5f, 0x1111, kDefaultKeys, -1}));

TEST_F(AudioPath, TheFadeLastsExactly1024Samples)
{
    setPattern(0x0002);  // step 2 sounds, step 3 is muted
    std::int32_t keys[12] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    setKeys(keys);
    const std::size_t frames = 5292 + 2000;
    const StereoBuffer in = noise(frames, 0.5f);
    const StereoBuffer out = host.process(in);
    const std::size_t fadeStart = stepStarts(frames)[1];
    const float level = 0.5f;
    // Before the step: the comb sounds. The fade's last sample (1023 on) is dry alone.
    EXPECT_NE(out.left[fadeStart - 1], 0.5f * level * in.left[fadeStart - 1]);
    EXPECT_NE(out.left[fadeStart + 1022], 0.5f * level * in.left[fadeStart + 1022]);
    for (std::size_t i = fadeStart + 1023; i < frames; ++i)
        ASSERT_EQ(out.left[i], in.left[i] * 0.5f * level) << "sample " << i;
}

TEST_F(AudioPath, TheFirstStepPlayedIsStepTwo)
{
    setKeys(kOnlyC);
    host.setParameter(1, 0.25f);
    host.setParameter(0, 1.0f);
    // Only step 2: the comb sounds from the first sample; its echo comes 169 samples on.
    setPattern(0x0002);
    const StereoBuffer two = host.process(impulse(400));
    EXPECT_EQ(two.left[0], 0.5f);
    EXPECT_EQ(two.left[169], 0.25f);  // 0.5 x (0 + 0.25 x 2)
    EXPECT_EQ(two.left[338], 0.0625f);
    // Only step 1: it comes last, so the first steps are muted.
    TestHost other("KZM");
    ASSERT_NE(other.startAndResume(kRate, 100), nullptr);
    for (std::int32_t k = 0; k < 16; ++k)
        other.setParameter(14 + k, k == 0 ? 1.0f : 0.0f);
    other.setParameter(1, 0.25f);
    other.setParameter(0, 1.0f);
    const StereoBuffer one = other.process(impulse(400));
    EXPECT_EQ(one.left[169], 0.0f);
}

TEST_F(AudioPath, MiddleCPlaysTheWholeTableUntilTheNoteChanges)
{
    setKeys(kOnlyC);
    setPattern(0xFFFF);
    host.setParameter(1, 0.5f);
    host.setParameter(0, 1.0f);
    const StereoBuffer out = host.process(impulse(600));
    for (std::size_t i = 1; i < out.frames(); ++i) {
        const float expected = i == 169 ? 0.5f : (i == 338 ? 0.25f : (i == 507 ? 0.125f : 0.0f));
        ASSERT_EQ(out.left[i], expected) << i;
    }
}

TEST_F(AudioPath, AfterAResumeAt48000TheTableHolds184Samples)
{
    setKeys(kOnlyC);
    setPattern(0xFFFF);
    host.setParameter(1, 0.5f);
    host.setParameter(0, 1.0f);
    host.setSampleRate(48000.0f);
    host.resume();
    const StereoBuffer out = host.process(impulse(400));
    for (std::size_t i = 1; i < out.frames(); ++i)
        ASSERT_EQ(out.left[i], i == 184 ? 0.5f : (i == 368 ? 0.25f : 0.0f)) << i;
}

TEST_F(AudioPath, AResumeAtTheSameRateKeepsTheLine)
{
    setKeys(kOnlyC);
    setPattern(0xFFFF);
    host.setParameter(1, 0.5f);
    host.setParameter(0, 1.0f);
    const StereoBuffer before = host.process(impulse(100));
    host.suspend();
    host.resume();
    const StereoBuffer after = host.process(StereoBuffer(100));
    EXPECT_EQ(before.left[0], 0.5f);
    EXPECT_EQ(after.left[69], 0.5f);  // sample 169
}

TEST_F(AudioPath, LevelZeroIsSilence)
{
    host.setParameter(0, 0.0f);
    const StereoBuffer out = host.process(noise(20000, 1.0f));
    for (std::size_t i = 0; i < out.frames(); ++i) {
        ASSERT_EQ(out.left[i], 0.0f) << i;
        ASSERT_EQ(out.right[i], 0.0f) << i;
    }
}

TEST_F(AudioPath, AllStepsOffGiveHalfTheLeftInputTimesTheLevel)
{
    setPattern(0);
    for (float level : {1.0f, 0.3f}) {
        host.setParameter(0, level);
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
    host.setParameter(1, 0.0f);
    host.setParameter(0, 0.8f);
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
    const std::size_t bad[] = {1000, 2000, 3000, 4000, 12000};
    in.left[1000] = kNaN;
    in.left[2000] = kInfinity;
    in.left[3000] = 3e38f;  // finite, but twice it is not
    in.left[4000] = -kInfinity;
    in.left[12000] = kNaN;
    setPattern(0xFFFF);
    const StereoBuffer out = host.process(in);
    for (std::size_t i = 0; i < out.frames(); ++i) {
        if (std::find(std::begin(bad), std::end(bad), i) != std::end(bad))
            continue;  // the dry part of that one sample
        ASSERT_TRUE(std::isfinite(out.left[i])) << i;
        ASSERT_LE(std::fabs(out.left[i]), 0.5f * 0.5f * (std::fabs(in.left[i]) + 1.0f)) << i;
        ASSERT_EQ(out.right[i], out.left[i]) << i;
    }
    // And the plug-in goes on as before: with the steps muted, silence in gives silence
    // out once the release fade has run.
    setPattern(0);
    const StereoBuffer quiet = host.process(StereoBuffer(20000));
    EXPECT_EQ(quiet.left.back(), 0.0f);
}

TEST_F(AudioPath, AddingAddsAndInPlaceMatches)
{
    const StereoBuffer in = noise(9000, 0.7f);
    const StereoBuffer replaced = host.process(in);

    TestHost adding("KZM");
    ASSERT_NE(adding.startAndResume(kRate, 100), nullptr);
    const StereoBuffer before = noise(9000, 0.3f, 1234);
    const StereoBuffer added = adding.processAdding(in, before);

    TestHost inPlace("KZM");
    ASSERT_NE(inPlace.startAndResume(kRate, 100), nullptr);
    StereoBuffer buffer = in;
    inPlace.processInPlace(buffer);

    for (std::size_t i = 0; i < in.frames(); ++i) {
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
    for (std::int32_t block : {1, 7, 512, 4096}) {
        TestHost other("KZM");
        ASSERT_NE(other.startAndResume(kRate, block), nullptr);
        const StereoBuffer out = other.process(in);
        for (std::size_t i = 0; i < in.frames(); ++i)
            ASSERT_EQ(out.left[i], reference.left[i]) << "block " << block << ", sample " << i;
    }
}

TEST_F(AudioPath, TheTempoFollowsTheHostEveryBlock)
{
    // At 250 bpm the second step (muted: only step 2 is on) begins after 2646 samples,
    // which the release fade shows: 1024 samples later the output is dry.
    host.setTempo(250.0);
    setPattern(0x0002);
    setKeys(kOnlyC);
    const StereoBuffer in = noise(6000, 0.5f);
    const StereoBuffer out = host.process(in);
    StepClock clock(kRate, 250.0f);
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < in.frames(); ++i) {
        if (clock.tick(250.0f))
            starts.push_back(i);
    }
    ASSERT_GE(starts.size(), 2u);
    EXPECT_NE(out.left[starts[1] + 1022], in.left[starts[1] + 1022] * 0.25f);
    for (std::size_t i = starts[1] + 1023; i < starts[1] + 2000; ++i)
        ASSERT_EQ(out.left[i], in.left[i] * 0.25f) << i;
}

}  // namespace
