// Renders through test plug-ins of many channel layouts (see layouts/LayoutEffect.cpp):
// output j of those is (j + 1) x the sum of (i + 1) x input i, and every file channel
// holds one impulse at a frame of its own, so each output sample tells exactly which
// inputs a file channel reached and which output a file channel took.
#include "FxhostFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Long enough for 64 main impulses at frames 0 to 63 and sidechain impulses from frame 100, so no
// two file channels share a frame.
constexpr std::size_t kFrames = 200;
// Main channel c has its impulse at frame c, sidechain channel c at kSidechainStart + c.
constexpr std::size_t kSidechainStart = 100;

// One case: the files fed in and the routing expected, meaning which file channel reaches each
// plug-in input and which plug-in output fills each output channel.
struct Layout {
    const char* what;
    const char* plugin;
    // Channels of the input file; channel c holds its impulse at frame c.
    int mainChannels;
    int sidechainChannels;  // 0: no sidechain file
    std::vector<std::string> options;
    std::vector<std::string> inputs;   // per plug-in input: "m1" (input file channel 1), "s1" (sidechain) or "-"
    std::vector<int> outputs;          // per output channel: a plug-in output from 1, or 0 for silence
    std::vector<std::string> warnings;  // what each line on standard error says
};

void PrintTo(const Layout& layout, std::ostream* os)
{
    *os << layout.what;
}

// "m1", "m2", ... up to count, then "-" up to size.
std::vector<std::string> fileChannels(int count, int size)
{
    std::vector<std::string> names;
    for (int i = 0; i < size; ++i)
        names.push_back(i < count ? "m" + std::to_string(i + 1) : "-");
    return names;
}

// 1 to count: each output channel takes the plug-in output of its own number.
std::vector<int> pluginOutputs(int count)
{
    std::vector<int> outputs;
    for (int j = 1; j <= count; ++j)
        outputs.push_back(j);
    return outputs;
}

// Each channel is silent but for 1.0 at frame start + c; start + channels must stay within
// kFrames.
Channels impulses(int channels, std::size_t start)
{
    Channels audio(static_cast<std::size_t>(channels), std::vector<float>(kFrames, 0.0f));
    for (std::size_t c = 0; c < audio.size(); ++c)
        audio[c][start + c] = 1.0f;
    return audio;
}

// The file channel whose impulse is at the frame, or "" for none.
std::string impulseAt(const Layout& layout, std::size_t frame)
{
    // Frames below the main channel count hold main impulses, so frame 0 is m1.
    if (frame < static_cast<std::size_t>(layout.mainChannels))
        return "m" + std::to_string(frame + 1);
    // Sidechain frames run from kSidechainStart for as many channels as the sidechain has; with no
    // sidechain the range is empty.
    if (frame >= kSidechainStart && frame < kSidechainStart + static_cast<std::size_t>(layout.sidechainChannels))
        return "s" + std::to_string(frame - kSidechainStart + 1);
    return "";
}

// Applies the layout plug-ins' rule to the case's routing: at each frame, find the file channel
// with an impulse there, add i + 1 for each plug-in input i it reaches, and scale by the plug-in
// output number of each output channel.
Channels expectedOutput(const Layout& layout)
{
    Channels expected(layout.outputs.size(), std::vector<float>(kFrames, 0.0f));
    for (std::size_t frame = 0; frame < kFrames; ++frame) {
        const std::string source = impulseAt(layout, frame);
        float inputSum = 0.0f;
        for (std::size_t i = 0; i < layout.inputs.size(); ++i)
            inputSum += !source.empty() && layout.inputs[i] == source ? static_cast<float>(i + 1) : 0.0f;
        // For "4/2 with a mono sidechain", frame 100 holds s1, which feeds inputs 3 and 4: 3 + 4 =
        // 7, so output channel 2 expects 2 x 7 = 14; an output entry of 0 gives silence.
        for (std::size_t k = 0; k < layout.outputs.size(); ++k)
            expected[k][frame] = static_cast<float>(layout.outputs[k]) * inputSum;
    }
    return expected;
}

class FxhostLayout : public Fxhost, public ::testing::WithParamInterface<Layout> {};

TEST_P(FxhostLayout, RoutesEveryChannelExactly)
{
    const Layout& layout = GetParam();
    writeChannels(file("in.wav"), impulses(layout.mainChannels, 0));
    // Blocks of 64 frames put all main impulses in the first block and the sidechain impulses,
    // from frame 100, in the second.
    std::vector<std::string> arguments = {"render", plugin(layout.plugin), file("in.wav"), file("out.wav"), "--block",
                                          "64"};
    // The sidechain file is written and named only when the case has one.
    if (layout.sidechainChannels > 0) {
        writeChannels(file("side.wav"), impulses(layout.sidechainChannels, kSidechainStart));
        arguments.insert(arguments.end(), {"--sidechain", file("side.wav")});
    }
    arguments.insert(arguments.end(), layout.options.begin(), layout.options.end());

    const ChildResult result = fxhost(arguments);
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    const std::vector<std::string> lines = linesOf(result.errors);
    // Warnings are checked in order, one per line, and no other line may appear.
    ASSERT_EQ(lines.size(), layout.warnings.size()) << result.errors;
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find(layout.warnings[i]), std::string::npos) << lines[i];

    const Channels output = readChannels(file("out.wav"));
    const Channels expected = expectedOutput(layout);
    ASSERT_EQ(output.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        // Each output channel keeps the input's 200 frames.
        ASSERT_EQ(output[k].size(), kFrames);
        for (std::size_t frame = 0; frame < kFrames; ++frame)
            ASSERT_EQ(output[k][frame], expected[k][frame]) << "output channel " << k + 1 << ", frame " << frame;
    }
}

// For example "stereo plug-in, mono file" feeds m1 to both inputs and keeps output 1, so frame 0
// expects 1 x (1 + 2) = 3; --channels names a file channel per plug-in input, and the part after a
// colon names a plug-in output per output channel, - meaning none.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FxhostLayout,
    ::testing::Values(
        Layout{"mono plug-in, stereo file", "LAYOUT_1_1", 2, 0, {}, {"m1"}, {1, 1},
               {"the plug-in has 1 input: input channel 2 is not used"}},
        Layout{"mono plug-in, mono file", "LAYOUT_1_1", 1, 0, {}, {"m1"}, {1}, {}},
        Layout{"stereo", "LAYOUT_2_2", 2, 0, {}, {"m1", "m2"}, {1, 2}, {}},
        Layout{"stereo plug-in, mono file", "LAYOUT_2_2", 1, 0, {}, {"m1", "m1"}, {1},
               {"the output has 1 channel: 1 of the plug-in's 2 outputs (2) is dropped"}},
        Layout{"channels swapped", "LAYOUT_2_2", 2, 0, {"--channels", "2,1"}, {"m2", "m1"}, {1, 2}, {}},
        Layout{"sidechain named for a main input", "LAYOUT_2_2", 2, 1, {"--channels", "s1,2"}, {"s1", "m2"}, {1, 2},
               {}},
        Layout{"3/2 with a mono sidechain", "LAYOUT_3_2", 2, 1, {}, {"m1", "m2", "s1"}, {1, 2}, {}},
        Layout{"4/2 with a stereo sidechain", "LAYOUT_4_2", 2, 2, {}, {"m1", "m2", "s1", "s2"}, {1, 2}, {}},
        Layout{"4/2 with a mono sidechain", "LAYOUT_4_2", 2, 1, {}, {"m1", "m2", "s1", "s1"}, {1, 2}, {}},
        Layout{"4/2 without a sidechain", "LAYOUT_4_2", 2, 0, {}, {"m1", "m2", "-", "-"}, {1, 2}, {}},
        Layout{"4/2 from a four-channel file", "LAYOUT_4_2", 4, 0, {}, {"m1", "m2", "m3", "m4"}, {1, 2, 0, 0},
               {"the plug-in has 2 outputs: output channels 3-4 are silent"}},
        Layout{"4/2 mapped by hand", "LAYOUT_4_2", 2, 0, {"--channels", "1,1,-,2"}, {"m1", "m1", "-", "m2"}, {1, 2},
               {}},
        Layout{"2/6 into stereo", "LAYOUT_2_6", 2, 0, {}, {"m1", "m2"}, {1, 2},
               {"the output has 2 channels: 4 of the plug-in's 6 outputs (3-6) are dropped"}},
        Layout{"2/6 into six channels", "LAYOUT_2_6", 2, 0, {"--output-channels", "6"}, {"m1", "m2"},
               pluginOutputs(6), {}},
        Layout{"2/6 outputs chosen", "LAYOUT_2_6", 2, 0, {"--channels", ":3,4,-"}, {"m1", "m2"}, {3, 4, 0}, {}},
        Layout{"2/6 accumulating only", "LAYOUT_2_6_ADDING", 2, 0, {"--output-channels", "6"}, {"m1", "m2"},
               pluginOutputs(6), {}},
        Layout{"64/64 from 64 channels", "LAYOUT_64_64", 64, 0, {}, fileChannels(64, 64), pluginOutputs(64), {}},
        Layout{"64/64 from stereo", "LAYOUT_64_64", 2, 0, {}, fileChannels(2, 64), {1, 2},
               {"the output has 2 channels: 62 of the plug-in's 64 outputs (3-64) are dropped"}},
        Layout{"eight channels through stereo", "LAYOUT_2_2", 8, 0, {}, {"m1", "m2"}, {1, 2, 0, 0, 0, 0, 0, 0},
               {"the plug-in has 2 inputs: input channels 3-8 are not used",
                "the plug-in has 2 outputs: output channels 3-8 are silent"}}));

}  // namespace
