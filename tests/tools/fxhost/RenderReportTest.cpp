// What a render tells about its files: the format the output's name asks for, and a
// warning for every way the output can be wrong without the render failing.
#include "FxhostFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

Channels constant(std::size_t frames, float left, float right)
{
    return {std::vector<float>(frames, left), std::vector<float>(frames, right)};
}

TEST_F(Fxhost, OutputFormatFollowsTheExtension)
{
    writeChannels(file("in.wav"), constant(4000, 0.25f, -0.25f));
    struct Case {
        const char* name;
        AudioContainer container;
    };
    for (const Case& c : {Case{"out.flac", AudioContainer::flac}, Case{"out.aiff", AudioContainer::aiff},
                          Case{"out.AIF", AudioContainer::aiff}, Case{"out.Wav", AudioContainer::wav},
                          Case{"out.wav.flac", AudioContainer::flac}}) {
        const ChildResult result = fxhost({"render", plugin("VORTREM"), file("in.wav"), file(c.name)});
        ASSERT_EQ(result.exitStatus, 0) << c.name << ": " << result.errors;
        std::string error;
        const auto reader = AudioReader::open(file(c.name), error);
        ASSERT_TRUE(reader) << error;
        EXPECT_EQ(reader->format().container, c.container) << c.name;
        EXPECT_EQ(reader->frames(), 4000) << c.name;
    }
}

// LAYOUT_2_2 makes 0.5 + 2 x 0.5 and twice that of a constant 0.5: beyond full scale.
TEST_F(Fxhost, ClippedPcmOutputIsReportedWithItsPeak)
{
    writeChannels(file("in.wav"), constant(1000, 0.5f, 0.5f), kRate, SampleEncoding::pcm16);
    const ChildResult result = fxhost({"render", plugin("LAYOUT_2_2"), file("in.wav"), file("out.wav")});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    const std::vector<std::string> lines = linesOf(result.errors);
    ASSERT_EQ(lines.size(), 1u) << result.errors;
    EXPECT_NE(lines[0].find("clipped: 2000 samples beyond full scale, peak 9.5 dBFS, in 16-bit PCM"),
              std::string::npos)
        << lines[0];
}

// The tremolo's gain takes -1 a hair below full scale, which PCM still holds.
TEST_F(Fxhost, PcmOutputWithinFullScaleGivesNoWarning)
{
    writeChannels(file("in.wav"), constant(1000, 0.5f, -1.0f), kRate, SampleEncoding::pcm16);
    const ChildResult result = fxhost({"render", plugin("VORTREM"), file("in.wav"), file("out.wav")});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
}

// Output 1 is in0 + 2 x in1 and output 2 twice that: an infinity and a NaN in the input
// make four non-finite samples, which the levels leave out.
TEST_F(Fxhost, NonFiniteOutputIsReportedAsSuch)
{
    Channels input = constant(1000, 0.25f, 0.25f);
    input[0][10] = std::numeric_limits<float>::infinity();
    input[1][20] = std::numeric_limits<float>::quiet_NaN();
    writeChannels(file("in.wav"), input);
    const ChildResult result = fxhost({"render", plugin("LAYOUT_2_2"), file("in.wav"), file("out.wav")});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_NE(result.output.find("peak 3.5 dBFS, RMS 1.5 dBFS, 4 non-finite samples,"), std::string::npos)
        << result.output;
    const std::vector<std::string> lines = linesOf(result.errors);
    ASSERT_EQ(lines.size(), 1u) << result.errors;
    EXPECT_NE(lines[0].find("holds 4 non-finite samples"), std::string::npos) << lines[0];
}

TEST_F(Fxhost, InputCutShortIsReported)
{
    writeChannels(file("in.wav"), constant(2000, 0.25f, 0.25f));
    // 500 frames of 2 x 4 bytes cut off the end.
    std::filesystem::resize_file(file("in.wav"), std::filesystem::file_size(file("in.wav")) - 4000);
    const ChildResult result = fxhost({"render", plugin("VORTREM"), file("in.wav"), file("out.wav")});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    const std::vector<std::string> lines = linesOf(result.errors);
    ASSERT_EQ(lines.size(), 1u) << result.errors;
    EXPECT_NE(lines[0].find("ends early: 1500 of the 2000 frames its header promises were read"), std::string::npos)
        << lines[0];
    EXPECT_EQ(readChannels(file("out.wav"))[0].size(), 1500u);
}

}  // namespace
