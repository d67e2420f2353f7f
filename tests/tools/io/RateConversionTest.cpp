// Sample-rate conversion of a reader's audio: exact lengths, kept pitch and level,
// separate channels, output that depends neither on the run nor on the block sizes, and
// the refusal of a build without libsoxr.
#include "AudioSignals.h"
#include "TestFiles.h"

#include "io/RateConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kNoSoxr = "this build has no libsoxr";

// Serves channels held in memory. What it promises (frames(), declaredFrames()) and how
// much one read gives can differ from the samples held, like a damaged or slow file.
class MemoryReader final : public AudioReader {
public:
    MemoryReader(int rate, std::vector<std::vector<float>> channels) : rate_(rate), channels_(std::move(channels))
    {
        promised = static_cast<std::int64_t>(channels_[0].size());
    }

    std::int64_t promised;
    std::int64_t declared = -1;  // -1: as promised
    std::size_t mostPerRead = std::numeric_limits<std::size_t>::max();

    // Not the most common format, so that a converter that makes up its own shows.
    AudioFormat format() const override
    {
        return {rate_, static_cast<int>(channels_.size()), AudioContainer::aiff, SampleEncoding::pcm24};
    }
    std::int64_t frames() const override { return promised; }
    std::int64_t declaredFrames() const override { return declared < 0 ? promised : declared; }

    std::size_t readChannels(float* const* channels, std::size_t count) override
    {
        const std::size_t n = std::min({count, mostPerRead, channels_[0].size() - position_});
        for (std::size_t c = 0; c < channels_.size(); ++c) {
            if (channels[c])
                std::copy_n(channels_[c].begin() + static_cast<std::ptrdiff_t>(position_), n, channels[c]);
        }
        position_ += n;
        return n;
    }

private:
    int rate_;
    std::vector<std::vector<float>> channels_;
    std::size_t position_ = 0;
};

std::vector<float> sine(double frequency, int rate, std::size_t frames, double amplitude)
{
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(amplitude * std::sin(2.0 * kPi * frequency * static_cast<double>(i) / rate));
    return samples;
}

// The converted reader of source; fails the test when refused.
std::unique_ptr<AudioReader> convert(std::unique_ptr<MemoryReader> source, int targetRate)
{
    std::string error;
    std::unique_ptr<AudioReader> converted = convertRate(std::move(source), targetRate, error);
    EXPECT_TRUE(converted) << error;
    return converted;
}

std::unique_ptr<AudioReader> convert(int from, int to, std::vector<std::vector<float>> signal)
{
    return convert(std::make_unique<MemoryReader>(from, std::move(signal)), to);
}

struct Tone {
    double frequency;
    double amplitude;
    double peak;
};

// Frequency (from the first and last zero crossing, interpolated), level (from the mean
// square) and peak of a window of whole periods.
Tone measure(const std::vector<float>& samples, std::size_t start, std::size_t length, int rate)
{
    double sum = 0.0;
    double peak = 0.0;
    double first = -1.0;
    double last = -1.0;
    int crossings = 0;
    for (std::size_t i = start; i < start + length; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        peak = std::max(peak, std::fabs(static_cast<double>(samples[i])));
        const double a = samples[i];
        const double b = samples[i + 1];
        if ((a < 0.0) != (b < 0.0)) {
            const double at = static_cast<double>(i) + a / (a - b);
            first = first < 0.0 ? at : first;
            last = at;
            ++crossings;
        }
    }
    const double frequency = crossings > 1 ? (crossings - 1) / 2.0 / ((last - first) / rate) : 0.0;
    return {frequency, std::sqrt(2.0 * sum / static_cast<double>(length)), peak};
}

struct RatePair {
    int from;
    int to;
};

constexpr RatePair kRatePairs[] = {{44100, 48000}, {48000, 44100}, {48000, 96000}, {96000, 22050}, {22050, 44100}};

std::string trace(const RatePair& pair)
{
    return std::to_string(pair.from) + " Hz to " + std::to_string(pair.to) + " Hz";
}

TEST(RateConversion, SameRateAnswersTheSourceItself)
{
    auto source = std::make_unique<MemoryReader>(44100, std::vector<std::vector<float>>{{0.5f, -0.5f}});
    const AudioReader* const original = source.get();
    std::string error;
    const std::unique_ptr<AudioReader> converted = convertRate(std::move(source), 44100, error);
    EXPECT_EQ(converted.get(), original);
    EXPECT_EQ(error, "");
}

TEST(RateConversion, RefusesRatesBelowOne)
{
    for (const int rate : {0, -48000}) {
        std::string error;
        EXPECT_FALSE(convertRate(std::make_unique<MemoryReader>(44100, std::vector<std::vector<float>>{{0.0f}}), rate,
                                 error));
        EXPECT_NE(error, "") << rate;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(RateConversion, BuildWithoutLibsoxrRefusesAndSaysWhy)
{
    EXPECT_EQ(rateConversionAvailable(), kHasSoxr);
    if (kHasSoxr)
        GTEST_SKIP() << "this build converts sample rates";
    std::string error;
    EXPECT_FALSE(convertRate(std::make_unique<MemoryReader>(44100, std::vector<std::vector<float>>{{0.0f}}), 48000,
                             error));
    EXPECT_NE(error.find("libsoxr"), std::string::npos) << error;
}

// round(frames * to / from), halves up, also where libsoxr's own flushed output is a
// frame short (48000 to 44100 of 1680 frames: 1543.5 exactly, and libsoxr gives 1543).
TEST(RateConversion, DeliversExactlyTheScaledFrameCount)
{
    if (!kHasSoxr)
        GTEST_SKIP() << kNoSoxr;
    struct Case {
        int from;
        int to;
        std::size_t frames;
        std::int64_t expected;
    };
    const Case cases[] = {
        {44100, 48000, 0, 0},        {44100, 48000, 1, 1},          {44100, 48000, 10, 11},
        {44100, 48000, 44100, 48000}, {44100, 48000, 100001, 108845}, {48000, 44100, 1, 1},
        {48000, 44100, 10, 9},        {48000, 44100, 1680, 1544},     {48000, 96000, 1, 2},
        {48000, 96000, 4097, 8194},   {96000, 22050, 1, 0},           {96000, 22050, 10, 2},
        {96000, 22050, 100001, 22969}, {192000, 8000, 44100, 1838},   {8000, 192000, 10, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames, " + trace({c.from, c.to}));
        const std::unique_ptr<AudioReader> reader = convert(c.from, c.to, testChannels(2, c.frames));
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->frames(), c.expected);
        EXPECT_EQ(reader->declaredFrames(), c.expected);
        const std::vector<std::vector<float>> read = readAllChannels(*reader, 1000);
        EXPECT_EQ(static_cast<std::int64_t>(read[0].size()), c.expected);
        EXPECT_EQ(static_cast<std::int64_t>(read[1].size()), c.expected);
        float frame[2];
        float* pointers[] = {&frame[0], &frame[1]};
        EXPECT_EQ(reader->readChannels(pointers, 1), 0u) << "a read after the end";
    }
}

TEST(RateConversion, FormatIsTheSourcesAtTheNewRate)
{
    if (!kHasSoxr)
        GTEST_SKIP() << kNoSoxr;
    auto source = std::make_unique<MemoryReader>(44100, testChannels(3, 1000));
    source->declared = 44100;
    const std::unique_ptr<AudioReader> reader = convert(std::move(source), 48000);
    ASSERT_TRUE(reader);
    const AudioFormat format = reader->format();
    EXPECT_EQ(format.sampleRate, 48000);
    EXPECT_EQ(format.channels, 3);
    EXPECT_EQ(format.container, AudioContainer::aiff);
    EXPECT_EQ(format.encoding, SampleEncoding::pcm24);
    EXPECT_EQ(reader->frames(), 1088);
    EXPECT_EQ(reader->declaredFrames(), 48000);
}

// Each channel a tone of its own (one silent): in the middle of the converted second,
// every tone keeps its frequency and level and the silent channel stays silent.
TEST(RateConversion, KeepsEachChannelsPitchAndLevel)
{
    if (!kHasSoxr)
        GTEST_SKIP() << kNoSoxr;
    // Whole numbers of periods in a tenth of a second, all within 22050 Hz's passband.
    const double frequencies[] = {1000.0, 3000.0, 0.0, 500.0, 7000.0, 2000.0};
    const double amplitude = 0.5;
    for (const RatePair& pair : kRatePairs) {
        for (const int channels : {1, 2, 6}) {
            SCOPED_TRACE(trace(pair) + ", " + std::to_string(channels) + " channel(s)");
            std::vector<std::vector<float>> signal;
            for (int c = 0; c < channels; ++c)
                signal.push_back(sine(frequencies[c], pair.from, static_cast<std::size_t>(pair.from), amplitude));
            const std::unique_ptr<AudioReader> reader = convert(pair.from, pair.to, signal);
            ASSERT_TRUE(reader);
            const std::vector<std::vector<float>> out = readAllChannels(*reader, 4096);
            ASSERT_EQ(out[0].size(), static_cast<std::size_t>(pair.to));
            const auto window = static_cast<std::size_t>(pair.to / 10);
            const std::size_t start = (out[0].size() - window) / 2;
            for (int c = 0; c < channels; ++c) {
                const Tone tone = measure(out[c], start, window, pair.to);
                if (frequencies[c] == 0.0) {
                    EXPECT_EQ(tone.peak, 0.0) << "silent channel " << c + 1;
                    continue;
                }
                EXPECT_NEAR(tone.frequency, frequencies[c], frequencies[c] * 1e-4) << "channel " << c + 1;
                EXPECT_NEAR(20.0 * std::log10(tone.amplitude / amplitude), 0.0, 0.1) << "channel " << c + 1;
            }
        }
    }
}

TEST(RateConversion, SameInputGivesTheSameBits)
{
    if (!kHasSoxr)
        GTEST_SKIP() << kNoSoxr;
    for (const RatePair& pair : kRatePairs) {
        SCOPED_TRACE(trace(pair));
        const std::unique_ptr<AudioReader> first = convert(pair.from, pair.to, testChannels(6, 30000));
        const std::unique_ptr<AudioReader> second = convert(pair.from, pair.to, testChannels(6, 30000));
        ASSERT_TRUE(first && second);
        EXPECT_TRUE(sameBits(readAllChannels(*first, 4096), readAllChannels(*second, 4096)));
    }
}

// Small, odd and large reads of the converted audio, from a source that gives all it is
// asked or a few frames at a time, all give the samples of one whole read.
TEST(RateConversion, BlockSizesDoNotChangeTheSamples)
{
    if (!kHasSoxr)
        GTEST_SKIP() << kNoSoxr;
    const RatePair pairs[] = {{44100, 48000}, {8000, 96000}, {96000, 22050}};
    for (const RatePair& pair : pairs) {
        const std::vector<std::vector<float>> signal = testChannels(2, 20000);
        const std::unique_ptr<AudioReader> whole = convert(pair.from, pair.to, signal);
        ASSERT_TRUE(whole);
        const std::vector<std::vector<float>> expected = readAllChannels(*whole, 1 << 20);
        for (const std::size_t sourceRead : {std::numeric_limits<std::size_t>::max(), std::size_t{333}}) {
            for (const std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{1000}}) {
                SCOPED_TRACE(trace(pair) + ", blocks of " + std::to_string(block) + ", source reads of at most " +
                             std::to_string(sourceRead));
                auto source = std::make_unique<MemoryReader>(pair.from, signal);
                source->mostPerRead = sourceRead;
                const std::unique_ptr<AudioReader> reader = convert(std::move(source), pair.to);
                ASSERT_TRUE(reader);
                EXPECT_TRUE(sameBits(readAllChannels(*reader, block), expected));
            }
        }
    }
}

TEST(RateConversion, NullChannelIsSkipped)
{
    if (!kHasSoxr)
        GTEST_SKIP() << kNoSoxr;
    const std::vector<std::vector<float>> signal = testChannels(3, 5000);
    const std::unique_ptr<AudioReader> all = convert(44100, 48000, signal);
    const std::unique_ptr<AudioReader> some = convert(44100, 48000, signal);
    ASSERT_TRUE(all && some);
    std::vector<std::vector<float>> expected = readAllChannels(*all, 1000);
    expected[1].clear();
    EXPECT_TRUE(sameBits(readAllChannels(*some, 1000, {true, false, true}), expected));
}

// A source that gives less than its frames() ends the converted audio in proportion.
TEST(RateConversion, ShortSourceEndsEarly)
{
    if (!kHasSoxr)
        GTEST_SKIP() << kNoSoxr;
    auto source = std::make_unique<MemoryReader>(48000, testChannels(2, 1000));
    source->promised = 2000;
    const std::unique_ptr<AudioReader> reader = convert(std::move(source), 96000);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->frames(), 4000);
    EXPECT_EQ(readAllChannels(*reader, 4096)[0].size(), 2000u);
}

}  // namespace
