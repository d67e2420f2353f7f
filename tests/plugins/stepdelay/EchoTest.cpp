// Impulses through the KZM library and the echoes of its tuned comb. While a step
// sounds, an impulse x comes back one note period later: the line holds twice the
// input, the return is that times the feedback (held within +-1), and the output is
// half of dry plus return, times the level. The notes follow from the keys and the
// draws of the effect's random source, the C library's rand sequence from seed 1:
// 16838, 5758, 10113, 17515, ... A draw r gives x = r / 32767 and t, the integer part
// of 11 x; the first enabled key above t sounds, 11 semitones up when x is above 0.5.
#include "KzmHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Until the first note other than middle C, the line delays by its whole length: one
// period of middle C plus one entry, the whole part of 44100 / 261.62558 + 1: 169 samples.
constexpr float kWholeLine = 169.0f;

// Frequencies of MIDI notes n, 440 x 2^((n - 69) / 12) rounded to 32-bit floats. Key i
// sounds note 60 + i, or 60 + i + 11 in the upper register.
constexpr float kNote63 = 311.126984f;  // key D sharp
constexpr float kNote67 = 391.995422f;  // key G
constexpr float kNote77 = 698.456482f;  // key F sharp, upper register
constexpr float kNote78 = 739.988831f;  // key G, upper register
constexpr float kNote82 = 932.327515f;  // key B, upper register

float periodOf(float hertz)
{
    return kHostRate / hertz;
}

// An echo spreads over the frames around the period: linear interpolation weighs two
// neighbouring entries by factors that sum to 1 and centre on the period, wherever its
// fraction falls. Expects silence from the impulse to just before the period, then an
// echo of the given sum centred one period after the impulse.
void expectEcho(const std::vector<float>& out, std::size_t impulse, float period, float sum)
{
    const auto whole = static_cast<std::size_t>(period);
    for (std::size_t j = 1; j + 1 < whole; ++j)
        ASSERT_NEAR(out[impulse + j], 0.0f, 1e-6f) << "frame " << impulse + j << ", before the echo";
    double total = 0.0;
    double moment = 0.0;
    for (std::size_t j = whole - 1; j <= whole + 2; ++j) {
        total += out[impulse + j];
        moment += out[impulse + j] * static_cast<double>(j);
    }
    EXPECT_NEAR(total, sum, 1e-6) << "echo of the impulse at frame " << impulse;
    EXPECT_NEAR(moment / total, period, 1e-3) << "echo of the impulse at frame " << impulse;
}

class Echo : public KzmHost {
protected:
    // Every step sounds, at level 1.
    void everyStepAt(float feedback)
    {
        setPattern(0xFFFF);
        host.setParameter(kFeedback, feedback);
        host.setParameter(kLevel, 1.0f);
    }
};

TEST_F(Echo, TheDefaultProgramEchoesFromStepFiveOnAtTheNoteOfTheFirstDraw)
{
    // Level 0.5, feedback 1, steps 1, 5, 9 and 13. The first step played is step 2, so
    // steps 2 to 4 are muted and the impulse at frame 0 passes dry without an echo.
    // Step 5 begins three steps (3 x 5292 samples at 125 bpm) on and draws 16838:
    // x = 0.514, t = 5, so G in the upper register.
    const StereoBuffer out = host.process(impulses(17300, {0, 17000}, 0.25f));
    EXPECT_EQ(out.left[0], 0.0625f);  // 0.25 x 0.5 x 0.5
    for (std::size_t i = 1; i < 17000; ++i)
        ASSERT_EQ(out.left[i], 0.0f) << i;
    EXPECT_EQ(out.left[17000], 0.0625f);
    // The return: 2 x 0.25 x feedback 1, then halved and at level 0.5.
    expectEcho(out.left, 17000, periodOf(kNote78), 0.125f);
    EXPECT_EQ(out.right, out.left);
}

struct DrawCase {
    const char* name;
    std::uint32_t keys;
    float period;
};

void PrintTo(const DrawCase& c, std::ostream* os)
{
    *os << c.name;
}

class FirstDraw : public Echo, public ::testing::WithParamInterface<DrawCase> {};

// Every step sounds; step 2 begins at frame 0 and draws 16838 (x = 0.514, t = 5).
TEST_P(FirstDraw, TunesTheEchoToTheFirstEnabledKeyAboveIt)
{
    everyStepAt(0.5f);
    setKeys(GetParam().keys);
    const StereoBuffer out = host.process(impulses(1300, {1000}, 0.25f));
    EXPECT_EQ(out.left[1000], 0.125f);
    expectEcho(out.left, 1000, GetParam().period, 0.125f);  // 2 x 0.25 x 0.5, halved
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FirstDraw,
    ::testing::Values(DrawCase{"default_keys_give_G_upper", kDefaultKeys, periodOf(kNote78)},
                      DrawCase{"only_F_sharp", 0x040, periodOf(kNote77)},
                      DrawCase{"only_B", 0x800, periodOf(kNote82)},
                      DrawCase{"only_D_and_E_lie_below_t_the_line_stays_untuned", 0x014, kWholeLine},
                      DrawCase{"only_F_lies_at_t_not_above_it", 0x020, kWholeLine},
                      DrawCase{"only_C_is_never_drawn", 0x001, kWholeLine}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST_F(Echo, EachSoundingStepRetunesToItsOwnDraw)
{
    // Steps begin about every 5292 samples; an impulse 1000 samples into each of the
    // first four. Draws 16838, 5758, 10113, 17515 over keys C, D sharp, G: t = 5, 1, 3, 5.
    everyStepAt(0.5f);
    const std::size_t at[] = {1000, 6300, 11600, 16900};
    const float periods[] = {periodOf(kNote78), periodOf(kNote63), periodOf(kNote67), periodOf(kNote78)};
    const StereoBuffer out = host.process(impulses(17200, {at[0], at[1], at[2], at[3]}, 0.25f));
    for (int k = 0; k < 4; ++k)
        expectEcho(out.left, at[k], periods[k], 0.125f);
}

struct LimiterCase {
    float impulse;
    float feedback;
    float echoes[3];  // the output at 169, 338 and 507 samples
    float tolerance;  // 0: exact
};

void PrintTo(const LimiterCase& c, std::ostream* os)
{
    *os << c.impulse << " at feedback " << c.feedback;
}

class Recirculation : public Echo, public ::testing::WithParamInterface<LimiterCase> {};

// Only key C: the line stays untuned, every echo falls on one sample, and each return
// beyond +-1 is halved and, if still beyond, held at +-0.999. Level 1.
TEST_P(Recirculation, EchoesEveryWholeLineThroughTheLimiter)
{
    const LimiterCase c = GetParam();
    setKeys(0x001);
    everyStepAt(c.feedback);
    const StereoBuffer out = host.process(impulses(600, {0}, c.impulse));
    EXPECT_EQ(out.left[0], c.impulse * 0.5f);
    for (std::size_t i = 1; i < out.frames(); ++i) {
        const float expected = i % 169 == 0 ? c.echoes[i / 169 - 1] : 0.0f;
        if (c.tolerance == 0.0f) {
            ASSERT_EQ(out.left[i], expected) << i;
        } else {
            ASSERT_NEAR(out.left[i], expected, c.tolerance) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Impulses, Recirculation,
    ::testing::Values(LimiterCase{1.0f, 0.5f, {0.5f, 0.25f, 0.125f}, 0.0f},        // 2 x 0.5 = 1 stays
                      LimiterCase{0.25f, 1.0f, {0.25f, 0.25f, 0.25f}, 0.0f},       // 0.5 circulates for ever
                      LimiterCase{0.75f, 1.0f, {0.375f, 0.375f, 0.375f}, 0.0f},    // 1.5 halved to 0.75
                      LimiterCase{2.0f, 1.0f, {0.4995f, 0.4995f, 0.4995f}, 0.0f},  // 4 halved, then held
                      LimiterCase{-1.5f, 1.0f, {-0.4995f, -0.4995f, -0.4995f}, 0.0f},
                      LimiterCase{1.0f, 0.6f, {0.3f, 0.18f, 0.108f}, 1e-7f}));  // 1.2 halved, then x 0.6

TEST_F(Echo, TheFirstStepPlayedIsStepTwo)
{
    setKeys(0x001);
    host.setParameter(kFeedback, 0.25f);
    host.setParameter(kLevel, 1.0f);
    // Only step 2: the comb sounds from the first sample; its echo comes 169 samples on.
    setPattern(0x0002);
    const StereoBuffer two = host.process(impulses(400, {0}, 1.0f));
    EXPECT_EQ(two.left[0], 0.5f);
    EXPECT_EQ(two.left[169], 0.25f);  // 0.5 x (0 + 0.25 x 2)
    EXPECT_EQ(two.left[338], 0.0625f);
    // Only step 1: it comes last, so the first steps are muted.
    TestHost other("KZM");
    ASSERT_NE(other.startAndResume(kHostRate, 100), nullptr);
    ::setPattern(other, 0x0001);
    other.setParameter(kFeedback, 0.25f);
    other.setParameter(kLevel, 1.0f);
    const StereoBuffer one = other.process(impulses(400, {0}, 1.0f));
    EXPECT_EQ(one.left[169], 0.0f);
}

TEST_F(Echo, AfterAResumeAt48000TheLineHolds184Samples)
{
    setKeys(0x001);
    everyStepAt(0.5f);
    host.setSampleRate(48000.0f);
    host.resume();
    const StereoBuffer out = host.process(impulses(400, {0}, 1.0f));
    for (std::size_t i = 1; i < out.frames(); ++i)
        ASSERT_EQ(out.left[i], i == 184 ? 0.5f : (i == 368 ? 0.25f : 0.0f)) << i;
}

TEST_F(Echo, AResumeAtTheSameRateKeepsTheLine)
{
    setKeys(0x001);
    everyStepAt(0.5f);
    const StereoBuffer before = host.process(impulses(100, {0}, 1.0f));
    host.suspend();
    host.resume();
    const StereoBuffer after = host.process(StereoBuffer(100));
    EXPECT_EQ(before.left[0], 0.5f);
    EXPECT_EQ(after.left[69], 0.5f);  // sample 169
}

}  // namespace
