// The release fade of the KZM library: a muted step after a sounding one fades the comb
// out over 1024 samples while the dry signal comes back in. A constant input x = 0.25
// with only key C (never drawn, so the line stays untuned) and feedback 0.25 settles
// the comb while its step sounds: the line holds v = 0.25 v + 2x = 2/3, the return is
// w = v / 4 = 1/6 and the wet signal y = x + w = 5/12, within 1e-9 after 2500 samples
// (the distance shrinks fourfold every 169 samples). At the fade's frame j (from 0)
// the mix is m = 1 - (j + 1) / 1024 and the output (x (1 - m) + m y) / 2 at level 1;
// from its last frame on, the dry x / 2. A note that opens the delay during the fade
// leaves m y / 2 until the fade ends, and the wet y / 2 after it.
#include "KzmHost.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>

namespace {

constexpr float kIn = 0.25f;
constexpr float kWet = (0.25f + 1.0f / 6.0f) * 0.5f;
constexpr float kDry = 0.125f;
constexpr std::size_t kSettled = 2500;

float fading(std::size_t j)
{
    const float m = 1.0f - static_cast<float>(j + 1) / 1024.0f;
    return (kIn * (1.0f - m) + m * (kIn + 1.0f / 6.0f)) * 0.5f;
}

class ReleaseFade : public KzmHost {
protected:
    void SetUp() override
    {
        KzmHost::SetUp();
        setKeys(0x001);
        setPattern(0x0002);  // step 2 sounds, step 3 is muted
        host.setParameter(kFeedback, 0.25f);
        host.setParameter(kLevel, 1.0f);
    }

    // The first frame from kSettled on whose output falls below the wet signal.
    static std::size_t fadeStart(const StereoBuffer& out)
    {
        for (std::size_t i = kSettled; i < out.frames(); ++i) {
            if (out.left[i] < kWet - 4e-5f)  // the fade's first frame lies 1 / 12288 below
                return i;
        }
        return out.frames();
    }
};

struct TempoCase {
    double hostBpm;  // 0: the host knows none, and the effect runs at 125 bpm
    double samplesPerStep;
};

void PrintTo(const TempoCase& c, std::ostream* os)
{
    *os << "host tempo " << c.hostBpm;
}

class FadeAtTempo : public ReleaseFade, public ::testing::WithParamInterface<TempoCase> {};

TEST_P(FadeAtTempo, Lasts1024SamplesFromTheMutedStep)
{
    host.setTempo(GetParam().hostBpm);
    const StereoBuffer out = host.process(StereoBuffer(9000, kIn, 0.0f));
    // Step 2 begins at frame 0, whose tick already advances the step clock: step 3
    // begins at frame samples-per-step - 1. The clock sums its phase in 32-bit floats,
    // which may move that by a frame or two.
    const std::size_t start = fadeStart(out);
    ASSERT_NEAR(static_cast<double>(start), GetParam().samplesPerStep - 1.0, 2.0);
    for (std::size_t i = kSettled; i < start; ++i)
        ASSERT_NEAR(out.left[i], kWet, 1e-6f) << "frame " << i << ", before the fade";
    for (std::size_t j = 0; j < 1024; ++j)
        ASSERT_NEAR(out.left[start + j], fading(j), 1e-6f) << "fade frame " << j;
    for (std::size_t i = start + 1023; i < start + 2000; ++i)
        ASSERT_EQ(out.left[i], kDry) << "frame " << i << ", after the fade";
    EXPECT_EQ(out.right, out.left);
}

// 60 / bpm / 4 seconds per step, at 44100 Hz.
INSTANTIATE_TEST_SUITE_P(Tempos, FadeAtTempo,
                         ::testing::Values(TempoCase{0.0, 5292.0}, TempoCase{125.0, 5292.0}, TempoCase{250.0, 2646.0},
                                           TempoCase{120.0, 5512.5}));

TEST_F(ReleaseFade, ANoteThatOpensTheDelayMidFadeLeavesTheWetSignalFading)
{
    host.setParameter(kMidiToggleKeys, 1.0f);
    const StereoBuffer before = host.process(StereoBuffer(5800, kIn, 0.0f));
    const std::size_t start = fadeStart(before);
    ASSERT_NEAR(static_cast<double>(start), 5291.0, 2.0);
    ASSERT_NEAR(before.left[5799], fading(5799 - start), 1e-6f);
    // C sharp toggles its key; key C, latched at the last step, opens the delay.
    host.sendEvents({midi::noteOn(61, 100)});
    const StereoBuffer after = host.process(StereoBuffer(2000, kIn, 0.0f));
    for (std::size_t k = 0; k < after.frames(); ++k) {
        const std::size_t j = 5800 + k - start;
        const float expected = j < 1024 ? (1.0f - static_cast<float>(j + 1) / 1024.0f) * (kIn + 1.0f / 6.0f) * 0.5f : kWet;
        ASSERT_NEAR(after.left[k], expected, 1e-6f) << "frame " << 5800 + k;
    }
    EXPECT_EQ(after.left[start + 1023 - 5800], 0.0f);  // the fade's last frame mixes nothing
}

}  // namespace
