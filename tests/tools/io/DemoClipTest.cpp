// The demo clip, rendered in-process: its length, level, beat and sameness from run to
// run, down to the bytes of the file written.
#include "AudioSignals.h"
#include "TestFiles.h"

#include "DemoClip.h"
#include "io/AudioFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

float peakDb(const StereoClip& clip)
{
    float peak = 0.0f;
    for (const std::vector<float>* channel : {&clip.left, &clip.right})
        for (const float sample : *channel)
            peak = std::max(peak, std::fabs(sample));
    return 20.0f * std::log10(peak);
}

TEST(DemoClip, DefaultsToEightBarsOfStereoAt48kHz)
{
    const StereoClip clip = renderDemoClip({});
    EXPECT_EQ(clip.sampleRateHz, 48000);
    EXPECT_EQ(clip.frames(), 16u * 48000u);
    EXPECT_EQ(clip.right.size(), clip.frames());
    EXPECT_NEAR(peakDb(clip), -3.0f, 0.01f);
    EXPECT_FALSE(std::equal(clip.left.begin(), clip.left.end(), clip.right.begin())) << "the clip is mono";
    for (const float sample : clip.left)
        ASSERT_TRUE(std::isfinite(sample));
}

TEST(DemoClip, LengthAndRateFollowTheSettings)
{
    struct Case {
        double seconds;
        int rate;
        std::size_t frames;
    };
    for (const Case& c : {Case{1.5, 44100, 66150}, Case{0.3, 8000, 2400}, Case{20.0, 96000, 1920000}}) {
        const StereoClip clip = renderDemoClip({c.seconds, c.rate});
        EXPECT_EQ(clip.sampleRateHz, c.rate);
        EXPECT_EQ(clip.frames(), c.frames) << c.seconds << " s at " << c.rate << " Hz";
        EXPECT_NEAR(peakDb(clip), -3.0f, 0.01f) << c.seconds << " s at " << c.rate << " Hz";
    }
}

TEST(DemoClip, EveryRunGivesTheSameSamples)
{
    const StereoClip first = renderDemoClip({});
    const StereoClip second = renderDemoClip({});
    EXPECT_TRUE(sameBits(first.left, second.left));
    EXPECT_TRUE(sameBits(first.right, second.right));
}

// The kick makes the low end jump on every beat (120 bpm): the 50 ms after each beat
// hold far more low-frequency energy than the 50 ms before it.
TEST(DemoClip, KickLandsOnEveryBeat)
{
    const StereoClip clip = renderDemoClip({});
    std::vector<float> low(clip.frames());
    const float coefficient = 1.0f - std::exp(-6.2831853f * 150.0f / 48000.0f);
    float state = 0.0f;
    for (std::size_t i = 0; i < low.size(); ++i) {
        state += coefficient * (0.5f * (clip.left[i] + clip.right[i]) - state);
        low[i] = state;
    }
    const auto energy = [&low](std::size_t from, std::size_t to) {
        double sum = 0.0;
        for (std::size_t i = from; i < to; ++i)
            sum += static_cast<double>(low[i]) * low[i];
        return sum;
    };
    const std::size_t beat = 24000;
    const std::size_t window = 2400;
    for (std::size_t b = 1; b < 32; ++b)
        EXPECT_GT(energy(b * beat, b * beat + window), 4.0 * energy(b * beat - window, b * beat)) << "beat " << b;
}

// A file, not only samples: two writes give the same bytes, and the floats read back
// exactly.
TEST(DemoClip, WritesTheSameFileEveryTime)
{
    TempFolder folder;
    const StereoClip clip = renderDemoClip({2.0, 48000});
    std::string paths[2] = {folder.path("first.wav"), folder.path("second.wav")};
    for (const std::string& path : paths) {
        std::string error;
        ASSERT_TRUE(writeAll(AudioWriter::create(path, {48000, 2, AudioContainer::wav, SampleEncoding::float32}, error),
                             Stereo{clip.left, clip.right}, error))
            << error;
    }
    const Bytes first = readBytes(paths[0]);
    EXPECT_EQ(first, readBytes(paths[1]));
    // A peak chunk would hold the time of writing.
    EXPECT_EQ(std::search(first.begin(), first.end(), std::begin("PEAK"), std::begin("PEAK") + 4), first.end());

    std::string error;
    const std::unique_ptr<AudioReader> reader = AudioReader::open(paths[0], error);
    ASSERT_TRUE(reader) << error;
    EXPECT_TRUE(sameBits(readAll(*reader), Stereo{clip.left, clip.right}));
}

}  // namespace
