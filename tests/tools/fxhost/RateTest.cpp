// --rate unlike the input's: the input (and the sidechain) are converted, the plug-ins
// run at --rate and the output is written at it. LAYOUT_2_2 and LAYOUT_4_2 pass their
// first input through to output 1, so a sine must come out at the same pitch.
#include "FxhostFixture.h"

#include "io/RateConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFrequency = 1000.0;

std::vector<float> sine(std::size_t frames, int rate)
{
    std::vector<float> samples(frames);
    for (std::size_t t = 0; t < frames; ++t)
        samples[t] = static_cast<float>(0.5 * std::sin(2.0 * kPi * kFrequency * static_cast<double>(t) / rate));
    return samples;
}

std::string bytesOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class FxhostRate : public Fxhost {
protected:
    void SetUp() override
    {
        if (!rateConversionAvailable())
            GTEST_SKIP() << "this build does not convert sample rates";
        Fxhost::SetUp();
    }

    // The output's first channel against a sine at its rate, away from the ends.
    void expectSine(const std::string& path, int rate, std::size_t frames)
    {
        std::string error;
        const auto reader = AudioReader::open(path, error);
        ASSERT_TRUE(reader) << error;
        EXPECT_EQ(reader->format().sampleRate, rate);
        EXPECT_EQ(static_cast<std::size_t>(reader->frames()), frames);
        const std::vector<float> expected = sine(frames, rate);
        const Channels output = readChannels(path);
        for (std::size_t t = 200; t + 200 < frames; ++t)
            ASSERT_NEAR(output[0][t], expected[t], 2e-3) << "frame " << t;
    }
};

TEST_F(FxhostRate, ConvertsTheInputAndWritesAtTheNewRate)
{
    writeChannels(file("in.wav"), {sine(4800, 48000), std::vector<float>(4800, 0.0f)});
    const std::vector<std::string> render = {"render", plugin("LAYOUT_2_2"), file("in.wav"), file("out.wav"),
                                             "--rate", "44100"};
    const ChildResult result = fxhost(render);
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    expectSine(file("out.wav"), 44100, 4410);

    // The same render again gives the same bytes.
    const std::string first = bytesOf(file("out.wav"));
    ASSERT_EQ(fxhost(render).exitStatus, 0);
    EXPECT_EQ(bytesOf(file("out.wav")), first);
}

TEST_F(FxhostRate, ConvertsTheSidechainToo)
{
    // The main input is silent; the sidechain's first channel reaches output 1 through
    // input 3 (x 3) and input 4 (x 4): 7 x the sidechain.
    writeChannels(file("in.wav"), {std::vector<float>(4800, 0.0f), std::vector<float>(4800, 0.0f)}, 48000);
    std::vector<float> quiet = sine(2205, 22050);
    for (float& sample : quiet)
        sample /= 7.0f;
    writeChannels(file("side.wav"), {quiet}, 22050);
    const ChildResult result = fxhost({"render", plugin("LAYOUT_4_2"), file("in.wav"), file("out.wav"), "--sidechain",
                                       file("side.wav"), "--rate", "48000"});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    const Channels output = readChannels(file("out.wav"));
    const std::vector<float> expected = sine(4800, 48000);
    ASSERT_EQ(output[0].size(), 4800u);
    for (std::size_t t = 200; t + 200 < 4800; ++t)
        ASSERT_NEAR(output[0][t], expected[t], 2e-3) << "frame " << t;
}

TEST_F(Fxhost, RefusesARateItCannotConvertTo)
{
    writeChannels(file("in.wav"), {sine(480, 48000), sine(480, 48000)});
    const ChildResult fraction =
        fxhost({"render", plugin("LAYOUT_2_2"), file("in.wav"), file("out.wav"), "--rate", "44100.5"});
    EXPECT_EQ(fraction.exitStatus, 2);
    EXPECT_NE(fraction.errors.find("--rate 44100.5 is no whole number"), std::string::npos) << fraction.errors;
    // A whole rate the input already has is no conversion.
    EXPECT_EQ(fxhost({"render", plugin("LAYOUT_2_2"), file("in.wav"), file("same.wav"), "--rate", "48000"}).exitStatus,
              0);
    if (!rateConversionAvailable()) {
        const ChildResult other =
            fxhost({"render", plugin("LAYOUT_2_2"), file("in.wav"), file("out.wav"), "--rate", "44100"});
        EXPECT_EQ(other.exitStatus, 2);
        EXPECT_NE(other.errors.find("does not convert sample rates"), std::string::npos) << other.errors;
    }
    EXPECT_FALSE(std::filesystem::exists(file("out.wav")));
}

}  // namespace
