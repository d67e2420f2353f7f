// What the fxhost tests share: a private folder per test, fxhost run as a child, and
// audio files written and read back, stereo or of any channel count.
#pragma once

#include "TestHost.h"

#include "io/AudioFile.h"
#include "platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

// One vector of samples per channel.
using Channels = std::vector<std::vector<float>>;

class Fxhost : public ::testing::Test {
protected:
    static constexpr int kRate = 48000;

    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Unique per run: several builds may run this test at the same time. Parameter
        // names hold slashes.
        std::string name = std::string("fxhost-") + test->test_suite_name() + "-" + test->name() + "-" +
                           std::to_string(std::random_device{}());
        for (char& c : name)
            c = c == '/' ? '-' : c;
        folder = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string file(const std::string& name) const { return (folder / name).string(); }
    static std::string plugin(const std::string& name)
    {
        return std::filesystem::absolute(TestHost::libraryFile(name)).string();
    }

    ChildResult fxhost(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), FXHOST_PROGRAM);
        return runChild(arguments);
    }

    // A stereo 32-bit float file at 48 kHz.
    void writeInput(const std::string& path, const StereoBuffer& audio) const
    {
        writeChannels(path, {audio.left, audio.right});
    }

    // The first two channels; a mono file's one twice.
    StereoBuffer readOutput(const std::string& path) const
    {
        const Channels channels = readChannels(path);
        StereoBuffer audio;
        if (!channels.empty()) {
            audio.left = channels[0];
            audio.right = channels[channels.size() > 1 ? 1 : 0];
        }
        return audio;
    }

    // A file of the channels, all of one length.
    void writeChannels(const std::string& path, const Channels& channels, int rate = kRate,
                       SampleEncoding encoding = SampleEncoding::float32) const
    {
        std::string error;
        auto writer = AudioWriter::create(
            path, {rate, static_cast<int>(channels.size()), AudioContainer::wav, encoding}, error);
        ASSERT_TRUE(writer) << error;
        std::vector<const float*> pointers;
        for (const std::vector<float>& channel : channels)
            pointers.push_back(channel.data());
        ASSERT_TRUE(writer->writeChannels(pointers.data(), channels[0].size()));
        ASSERT_TRUE(writer->close(error)) << error;
    }

    // Every channel of the file; empty when it cannot be read.
    Channels readChannels(const std::string& path) const
    {
        std::string error;
        auto reader = AudioReader::open(path, error);
        EXPECT_TRUE(reader) << error;
        if (!reader)
            return {};
        Channels channels(static_cast<std::size_t>(reader->format().channels),
                          std::vector<float>(static_cast<std::size_t>(reader->frames())));
        std::vector<float*> pointers;
        for (std::vector<float>& channel : channels)
            pointers.push_back(channel.data());
        EXPECT_EQ(reader->readChannels(pointers.data(), channels[0].size()), channels[0].size());
        return channels;
    }

    // What the plug-in makes of the input in the scripted host, with the same blocks.
    StereoBuffer reference(const std::string& name, const StereoBuffer& input,
                           const std::function<void(TestHost&)>& prepare) const
    {
        TestHost host(name);
        EXPECT_NE(host.start(), nullptr);
        host.dispatch(0);
        host.setSampleRate(kRate);
        host.setBlockSize(512);
        prepare(host);
        host.resume();
        return host.process(input);
    }

    std::filesystem::path folder;
};

// The lines of a program's standard error.
inline std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}
