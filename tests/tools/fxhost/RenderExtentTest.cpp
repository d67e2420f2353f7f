// The plug-in's latency taken out of the output and its tail rendered. LAYOUT_LATENT
// (see layouts/LayoutEffect.cpp) delays by 100 frames, which it declares, adds a
// half-level echo 150 frames later and asks for a tail of 300 frames.
#include "FxhostFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::int64_t kLatency = 100;
constexpr std::int64_t kEcho = 150;
constexpr std::size_t kInputFrames = 1000;

// Multiples of 1/8, so that every sum the plug-in makes is exact.
Channels steps()
{
    Channels audio(2, std::vector<float>(kInputFrames));
    for (std::size_t t = 0; t < kInputFrames; ++t) {
        audio[0][t] = static_cast<float>(static_cast<int>(t * 7 % 5) - 2) * 0.125f;
        audio[1][t] = static_cast<float>(static_cast<int>(t * 3 % 4) - 1) * 0.25f;
    }
    return audio;
}

// What LAYOUT_LATENT writes to output channel j at output frame f when the output starts
// skip frames into what it processed.
float latentOutput(const Channels& input, std::size_t j, std::int64_t f, std::int64_t skip)
{
    const auto sum = [&input](std::int64_t t) {
        if (t < 0 || t >= static_cast<std::int64_t>(kInputFrames))
            return 0.0f;
        return input[0][static_cast<std::size_t>(t)] + 2.0f * input[1][static_cast<std::size_t>(t)];
    };
    const std::int64_t t = f + skip - kLatency;
    return static_cast<float>(j + 1) * (sum(t) + 0.5f * sum(t - kEcho));
}

struct Extent {
    const char* what;
    std::vector<std::string> options;
    std::int64_t skip;        // frames of the plug-in's output left out at the start
    std::size_t tailFrames;   // beyond the input
};

void PrintTo(const Extent& extent, std::ostream* os)
{
    *os << extent.what;
}

class FxhostExtent : public Fxhost, public ::testing::WithParamInterface<Extent> {};

TEST_P(FxhostExtent, TakesOutTheLatencyAndRendersTheTail)
{
    const Channels input = steps();
    writeChannels(file("in.wav"), input);
    std::vector<std::string> arguments = {"render", plugin("LAYOUT_LATENT"), file("in.wav"), file("out.wav")};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const ChildResult result = fxhost(arguments);
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.errors, "");

    const Channels output = readChannels(file("out.wav"));
    ASSERT_EQ(output.size(), 2u);
    ASSERT_EQ(output[0].size(), kInputFrames + GetParam().tailFrames);
    for (std::size_t j = 0; j < 2; ++j) {
        for (std::size_t f = 0; f < output[j].size(); ++f)
            ASSERT_EQ(output[j][f], latentOutput(input, j, static_cast<std::int64_t>(f), GetParam().skip))
                << "channel " << j + 1 << ", frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Renders, FxhostExtent,
    ::testing::Values(Extent{"by default", {}, kLatency, 300},
                      Extent{"in blocks of 7", {"--block", "7"}, kLatency, 300},
                      Extent{"latency kept", {"--no-latency-compensation"}, 0, 300},
                      Extent{"no tail", {"--tail", "0"}, kLatency, 0},
                      Extent{"a tail of 10 ms", {"--tail", "0.01"}, kLatency, 480}));

// LAYOUT_ENDLESS asks for a tail of 2^31 - 1 frames: a minute is rendered.
TEST_F(Fxhost, EndlessTailIsHeldToAMinute)
{
    writeChannels(file("in.wav"), Channels(2, std::vector<float>(100, 0.5f)), 8000);
    const ChildResult result = fxhost({"render", plugin("LAYOUT_ENDLESS"), file("in.wav"), file("out.wav")});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_NE(result.errors.find("tail of 2147483647 frames is cut to 480000"), std::string::npos) << result.errors;
    EXPECT_EQ(readChannels(file("out.wav"))[0].size(), 480100u);

    const ChildResult chosen =
        fxhost({"render", plugin("LAYOUT_ENDLESS"), file("in.wav"), file("out.wav"), "--tail", "0.5"});
    ASSERT_EQ(chosen.exitStatus, 0) << chosen.errors;
    EXPECT_EQ(chosen.errors, "");
    EXPECT_EQ(readChannels(file("out.wav"))[0].size(), 4100u);
}

}  // namespace
