// The 64-bit Windows fxhost, run under wine64 with the Windows plug-ins, renders the
// same samples as the native one: every target computes the same numbers, reads MIDI
// files alike and routes channels alike.
#include "FxhostFixture.h"
#include "MidiTestFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// One case that both hosts run with the same arguments: the plug-in's base name, which gives the
// native path through plugin() and the Windows path as bin/<name>.dll, and the options added after
// the input and output files.
struct Render {
    const char* plugin;
    std::vector<std::string> options;  // {in} is the input file
};

// Gives this suite its own name; file(), plugin(), runChild() and the channel reading and writing
// all come from Fxhost.
class WindowsRender : public Fxhost {};

TEST_F(WindowsRender, MatchesTheNativeRenderBitForBit)
{
    const fs::path build = WIN64_BUILD;
    const fs::path runner = build / "wine-run";
    const fs::path program = build / "bin" / "fxhost.exe";
    // Both the wine-run wrapper and fxhost.exe must exist in the win64 build folder; if either is
    // missing, the test is skipped rather than failed.
    if (!fs::exists(runner) || !fs::exists(program))
        GTEST_SKIP() << "no win64 build in " << build << ": build the win64 preset first";

    const std::string input = file("in.wav");
    // 30000 frames with different content on the two channels, so a render that swaps or drops a
    // channel gives a different result.
    const StereoBuffer audio = StereoBuffer::generate(
        30000, [](std::size_t i) { return 0.8f * std::sin(0.001f * static_cast<float>(i % 7919) * i); },
        [](std::size_t i) { return 0.3f * std::cos(0.05f * static_cast<float>(i)); });
    writeChannels(input, {audio.left, audio.right}, 44100);

    // Notes and control changes through a tempo change, with running status and a note
    // on of velocity 0, all within the input's 0.68 s.
    const std::string midi = file("song.mid");
    writeMidiFile(midi, {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0x90, 0x3C, 0x64, 0x00, 0xB0, 0x08, 0x20,
                         0x78, 0x90, 0x3C, 0x00, 0x00, 0xFF, 0x51, 0x03, 0x04, 0x93, 0xE0, 0x60, 0x90, 0x43, 0x70,
                         0x00, 0xB0, 0x01, 0x50, 0x81, 0x00, 0x07, 0x40, 0x81, 0x40, 0x90, 0x43, 0x00});

    // Cases cover parameter sets, a program with a tempo, MIDI with a block of 100 frames, MIDI
    // with a parameter and a tempo, six output channels, a side chain with a channel list, and a
    // latent plug-in run in blocks of 77.
    for (const Render& render : {Render{"VORTREM", {"--set", "osc wave=0.4", "--set", "depth=0.6"}},
                                 Render{"VORPAN", {"--program", "1", "--set", "osc wave=0.75", "--tempo", "97"}},
                                 Render{"VORTREM", {"--set", "osc wave=0.9", "--set", "freqnote=0.9"}},
                                 Render{"VORTREM", {"--midi", "{midi}", "--block", "100"}},
                                 Render{"KZM", {"--midi", "{midi}", "--set", "MIDI>All=1", "--tempo", "120"}},
                                 Render{"LAYOUT_2_6", {"--output-channels", "6"}},
                                 Render{"LAYOUT_4_2", {"--sidechain", "{in}", "--channels", "2,1"}},
                                 Render{"LAYOUT_LATENT", {"--block", "77"}}}) {
        // VORTREM appears in three cases, so a failure names the plug-in but not which of its
        // cases failed.
        SCOPED_TRACE(render.plugin);
        // Every case reuses these two names, so each run writes over the previous case's files.
        const std::string native = file("native.wav");
        const std::string windows = file("windows.wav");
        // For "KZM", for example, the native host gets plugin("KZM"), while the Windows host gets
        // build/bin/KZM.dll after the wrapper and the exe.
        std::vector<std::string> nativeRun = {FXHOST_PROGRAM, "render", plugin(render.plugin), input, native};
        std::vector<std::string> windowsRun = {runner.string(), program.string(), "render",
                                               (build / "bin" / (std::string(render.plugin) + ".dll")).string(),
                                               input, windows};
        // Options go to both command lines in the same order. Only an option that is exactly
        // "{in}" or "{midi}" is replaced; "osc wave=0.4" passes through unchanged.
        for (const std::string& option : render.options) {
            const std::string value = option == "{in}" ? input : option == "{midi}" ? midi : option;
            nativeRun.push_back(value);
            windowsRun.push_back(value);
        }
        // ASSERT returns from the whole test body, so a failing case also skips every case after
        // it.
        const ChildResult nativeResult = runChild(nativeRun);
        ASSERT_EQ(nativeResult.exitStatus, 0) << nativeResult.errors;
        const ChildResult windowsResult = runChild(windowsRun);
        ASSERT_EQ(windowsResult.exitStatus, 0) << windowsResult.errors;
        const Channels a = readChannels(native);
        ASSERT_FALSE(a.empty());
        // At least the input's 30000 frames, so an empty or cut-short native render cannot pass
        // just by matching an equally short Windows one.
        EXPECT_GE(a[0].size(), 30000u);
        // Exact equality of the channel count, the lengths and every sample, with no tolerance.
        EXPECT_EQ(a, readChannels(windows));
    }
}

}  // namespace
