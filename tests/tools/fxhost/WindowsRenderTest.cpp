// The 64-bit Windows fxhost, run under wine64 with the Windows plug-ins, renders the
// same samples as the native one: every target computes the same numbers and reads
// MIDI files alike.
#include "MidiTestFile.h"
#include "TestHost.h"

#include "io/AudioFile.h"
#include "platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

StereoBuffer readAll(const std::string& path)
{
    std::string error;
    auto reader = AudioReader::open(path, error);
    EXPECT_TRUE(reader) << error;
    if (!reader)
        return {};
    StereoBuffer audio(static_cast<std::size_t>(reader->frames()));
    reader->read(audio.left.data(), audio.right.data(), audio.frames());
    return audio;
}

struct Render {
    const char* plugin;
    std::vector<std::string> options;
};

TEST(WindowsRender, MatchesTheNativeRenderBitForBit)
{
    const fs::path build = WIN64_BUILD;
    const fs::path runner = build / "wine-run";
    const fs::path program = build / "bin" / "fxhost.exe";
    if (!fs::exists(runner) || !fs::exists(program))
        GTEST_SKIP() << "no win64 build in " << build << ": build the win64 preset first";

    // Unique per run: several builds may run this test at the same time.
    const fs::path folder =
        fs::temp_directory_path() / ("fxhost-windows-render-" + std::to_string(std::random_device{}()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string input = (folder / "in.wav").string();
    {
        const StereoBuffer audio = StereoBuffer::generate(
            30000, [](std::size_t i) { return 0.8f * std::sin(0.001f * static_cast<float>(i % 7919) * i); },
            [](std::size_t i) { return 0.3f * std::cos(0.05f * static_cast<float>(i)); });
        std::string error;
        auto writer = AudioWriter::create(input, {44100, 2, AudioContainer::wav, SampleEncoding::float32}, error);
        ASSERT_TRUE(writer) << error;
        writer->write(audio.left.data(), audio.right.data(), audio.frames());
        ASSERT_TRUE(writer->close(error)) << error;
    }

    // Notes and control changes through a tempo change, with running status and a note
    // on of velocity 0, all within the input's 0.68 s.
    const std::string midi = (folder / "song.mid").string();
    writeMidiFile(midi, {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0x90, 0x3C, 0x64, 0x00, 0xB0, 0x08, 0x20,
                         0x78, 0x90, 0x3C, 0x00, 0x00, 0xFF, 0x51, 0x03, 0x04, 0x93, 0xE0, 0x60, 0x90, 0x43, 0x70,
                         0x00, 0xB0, 0x01, 0x50, 0x81, 0x00, 0x07, 0x40, 0x81, 0x40, 0x90, 0x43, 0x00});

    for (const Render& render : {Render{"VORTREM", {"--set", "osc wave=0.4", "--set", "depth=0.6"}},
                                 Render{"VORPAN", {"--program", "1", "--set", "osc wave=0.75", "--tempo", "97"}},
                                 Render{"VORTREM", {"--set", "osc wave=0.9", "--set", "freqnote=0.9"}},
                                 Render{"VORTREM", {"--midi", midi, "--block", "100"}},
                                 Render{"KZM", {"--midi", midi, "--set", "MIDI>All=1", "--tempo", "120"}}}) {
        const std::string native = (folder / "native.wav").string();
        const std::string windows = (folder / "windows.wav").string();
        std::vector<std::string> nativeRun = {FXHOST_PROGRAM, "render",
                                              fs::absolute(TestHost::libraryFile(render.plugin)).string(), input,
                                              native};
        std::vector<std::string> windowsRun = {runner.string(), program.string(), "render",
                                               (build / "bin" / (std::string(render.plugin) + ".dll")).string(),
                                               input, windows};
        nativeRun.insert(nativeRun.end(), render.options.begin(), render.options.end());
        windowsRun.insert(windowsRun.end(), render.options.begin(), render.options.end());
        const ChildResult nativeResult = runChild(nativeRun);
        ASSERT_EQ(nativeResult.exitStatus, 0) << nativeResult.errors;
        const ChildResult windowsResult = runChild(windowsRun);
        ASSERT_EQ(windowsResult.exitStatus, 0) << windowsResult.errors;
        const StereoBuffer a = readAll(native);
        const StereoBuffer b = readAll(windows);
        ASSERT_EQ(a.frames(), 30000u);
        EXPECT_EQ(a.left, b.left) << render.plugin;
        EXPECT_EQ(a.right, b.right) << render.plugin;
    }
    fs::remove_all(folder);
}

}  // namespace
