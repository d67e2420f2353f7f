// Test signals of two or more channels, whole-file reads and writes, and the samples a
// round trip must give back.
#pragma once

#include "io/AudioFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <limits>
#include <vector>

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
};

// Values a writer must handle, then pseudo-random ones in about [-1.05, 1.05] (a few
// beyond full scale), different on the two channels.
inline Stereo testSignal(std::size_t frames)
{
    const float specials[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -0.5f, 1.5f, -2.0f, 1e-40f, -3e38f, 0.999f};
    Stereo signal{std::vector<float>(frames), std::vector<float>(frames)};
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < frames; ++i) {
        state = state * 1664525u + 1013904223u;
        const float random = static_cast<float>(state >> 8) / 16777216.0f * 2.1f - 1.05f;
        signal.left[i] = i < std::size(specials) ? specials[i] : random;
        signal.right[i] = i < std::size(specials) ? -specials[i] : 0.5f * random;
    }
    return signal;
}

inline int bitsOf(SampleEncoding encoding)
{
    return encoding == SampleEncoding::pcm16 ? 16 : encoding == SampleEncoding::pcm24 ? 24 : 32;
}

inline bool isFloat(SampleEncoding encoding)
{
    return encoding == SampleEncoding::float32 || encoding == SampleEncoding::float64;
}

// What a sample reads back as: floats unchanged; PCM scaled by 2^(bits - 1), rounded
// to nearest, clipped, and scaled back; NaN and -0 as 0.
inline float afterRoundTrip(float sample, SampleEncoding encoding)
{
    if (isFloat(encoding))
        return sample;
    if (std::isnan(sample))
        return 0.0f;
    const double fullScale = std::ldexp(1.0, bitsOf(encoding) - 1);
    const double level = std::nearbyint(static_cast<double>(sample) * fullScale);
    const double clipped = level > fullScale - 1.0 ? fullScale - 1.0 : level < -fullScale ? -fullScale : level;
    return static_cast<float>(clipped / fullScale) + 0.0f;  // integers have no -0
}

inline Stereo afterRoundTrip(const Stereo& signal, SampleEncoding encoding, int channels)
{
    Stereo expected = signal;
    for (std::size_t i = 0; i < signal.left.size(); ++i) {
        expected.left[i] = afterRoundTrip(signal.left[i], encoding);
        expected.right[i] = afterRoundTrip(channels == 1 ? signal.left[i] : signal.right[i], encoding);
    }
    return expected;
}

// Equal bit for bit, so that -0, denormals and NaN count too.
inline ::testing::AssertionResult sameBits(const std::vector<float>& actual, const std::vector<float>& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " samples instead of " << expected.size();
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (std::memcmp(&actual[i], &expected[i], sizeof(float)) != 0)
            return ::testing::AssertionFailure()
                   << "sample " << i << " is " << actual[i] << " instead of " << expected[i];
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult sameBits(const Stereo& actual, const Stereo& expected)
{
    ::testing::AssertionResult left = sameBits(actual.left, expected.left);
    if (!left)
        return left << " (left)";
    ::testing::AssertionResult right = sameBits(actual.right, expected.right);
    if (!right)
        return right << " (right)";
    return ::testing::AssertionSuccess();
}

// Channel c is the test signal's left channel turned by 37 x c frames: every channel differs.
inline std::vector<std::vector<float>> testChannels(int channels, std::size_t frames)
{
    const std::vector<float> source = testSignal(frames).left;
    std::vector<std::vector<float>> signal(static_cast<std::size_t>(channels), std::vector<float>(frames));
    for (std::size_t c = 0; c < signal.size(); ++c)
        for (std::size_t i = 0; i < frames; ++i)
            signal[c][i] = source[(i + 37 * c) % frames];
    return signal;
}

inline std::vector<std::vector<float>> afterRoundTrip(std::vector<std::vector<float>> signal, SampleEncoding encoding)
{
    for (std::vector<float>& channel : signal)
        for (float& sample : channel)
            sample = afterRoundTrip(sample, encoding);
    return signal;
}

// Writes every channel and closes; false with the message in error.
inline bool writeAllChannels(std::unique_ptr<AudioWriter> writer, const std::vector<std::vector<float>>& signal,
                             std::string& error)
{
    if (!writer)
        return false;
    std::vector<const float*> pointers;
    for (const std::vector<float>& channel : signal)
        pointers.push_back(channel.data());
    writer->writeChannels(pointers.data(), signal[0].size());
    return writer->close(error);
}

// Reads to the end in blocks of blockFrames, every channel, or only those wanted says.
inline std::vector<std::vector<float>> readAllChannels(AudioReader& reader, std::size_t blockFrames,
                                                       const std::vector<bool>& wanted = {})
{
    const auto channels = static_cast<std::size_t>(reader.format().channels);
    std::vector<std::vector<float>> signal(channels);
    std::vector<std::vector<float>> block(channels, std::vector<float>(blockFrames));
    std::vector<float*> pointers(channels);
    for (std::size_t c = 0; c < channels; ++c)
        pointers[c] = wanted.empty() || wanted[c] ? block[c].data() : nullptr;
    for (;;) {
        const std::size_t got = reader.readChannels(pointers.data(), blockFrames);
        if (got == 0)
            return signal;
        for (std::size_t c = 0; c < channels; ++c) {
            if (pointers[c])
                signal[c].insert(signal[c].end(), block[c].begin(), block[c].begin() + static_cast<std::ptrdiff_t>(got));
        }
    }
}

inline ::testing::AssertionResult sameBits(const std::vector<std::vector<float>>& actual,
                                           const std::vector<std::vector<float>>& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " channels instead of " << expected.size();
    for (std::size_t c = 0; c < actual.size(); ++c) {
        ::testing::AssertionResult same = sameBits(actual[c], expected[c]);
        if (!same)
            return same << " (channel " << c + 1 << ")";
    }
    return ::testing::AssertionSuccess();
}

// Writes the whole signal and closes; false with the message in error.
inline bool writeAll(std::unique_ptr<AudioWriter> writer, const Stereo& signal, std::string& error)
{
    if (!writer)
        return false;
    writer->write(signal.left.data(), signal.right.data(), signal.left.size());
    return writer->close(error);
}

// Reads to the end in blocks of blockFrames.
inline Stereo readAll(AudioReader& reader, std::size_t blockFrames = 4096)
{
    Stereo signal;
    std::vector<float> left(blockFrames), right(blockFrames);
    for (;;) {
        const std::size_t got = reader.read(left.data(), right.data(), blockFrames);
        if (got == 0)
            return signal;
        signal.left.insert(signal.left.end(), left.begin(), left.begin() + static_cast<std::ptrdiff_t>(got));
        signal.right.insert(signal.right.end(), right.begin(), right.begin() + static_cast<std::ptrdiff_t>(got));
    }
}
