/*
 * Maps containers and encodings to names and limits, and builds the problem messages writers check
 * before creating a file. It also holds the stereo shortcuts the abstract reader and writer share
 * on top of their per-channel virtual calls. writableFormatProblem checks the sample rate first,
 * then the channel count through channelCountProblem.
 */
#include "AudioFile.h"

#include "FileMessages.h"

#include <algorithm>
#include <cctype>

bool containerFromName(const std::string& name, AudioContainer& container)
{
    // Passes each byte as unsigned char, so a byte above 127 never reaches tolower as a negative
    // value.
    std::string lower;
    for (const char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "wav")
        container = AudioContainer::wav;
    else if (lower == "flac")
        container = AudioContainer::flac;
    else if (lower == "aiff" || lower == "aif")
        container = AudioContainer::aiff;
    else
        return false;
    return true;
}

const char* containerName(AudioContainer container)
{
    switch (container) {
    case AudioContainer::wav:
        return "wav";
    case AudioContainer::flac:
        return "flac";
    case AudioContainer::aiff:
        return "aiff";
    }
    // Only a value outside the three enumerators gets past the switch.
    return "?";
}

const char* encodingName(SampleEncoding encoding)
{
    switch (encoding) {
    case SampleEncoding::pcm16:
        return "16-bit PCM";
    case SampleEncoding::pcm24:
        return "24-bit PCM";
    case SampleEncoding::pcm32:
        return "32-bit PCM";
    case SampleEncoding::float32:
        return "32-bit float";
    case SampleEncoding::float64:
        return "64-bit float";
    }
    return "?";
}

int pcmBits(SampleEncoding encoding)
{
    switch (encoding) {
    case SampleEncoding::pcm16:
        return 16;
    case SampleEncoding::pcm24:
        return 24;
    case SampleEncoding::pcm32:
        return 32;
    case SampleEncoding::float32:
    case SampleEncoding::float64:
        break;
    }
    return 0;
}

SampleEncoding encodingFor(AudioContainer container, SampleEncoding wanted)
{
    // Any encoding except pcm16 becomes pcm24 for FLAC. So pcm24 stays, while pcm32, float32 and
    // float64 all drop to pcm24.
    if (container == AudioContainer::flac && wanted != SampleEncoding::pcm16)
        return SampleEncoding::pcm24;
    return wanted;
}

int maxChannels(AudioContainer container)
{
    return container == AudioContainer::flac ? 8 : 1024;
}

std::string channelCountProblem(AudioContainer container, int channels)
{
    if (channels < 1)
        return "a file needs at least one channel, not " + std::to_string(channels);
    // For example, FLAC with 10 channels gives "FLAC files hold at most 8 channels, not 10".
    if (channels > maxChannels(container))
        return filemessages::upperCase(containerName(container)) + " files hold at most " +
               std::to_string(maxChannels(container)) + " channels, not " + std::to_string(channels);
    return {};
}

std::string writableFormatProblem(const AudioFormat& format)
{
    if (format.sampleRate < 1)
        return "impossible sample rate " + std::to_string(format.sampleRate);
    return channelCountProblem(format.container, format.channels);
}

AudioReader::~AudioReader() = default;

std::size_t AudioReader::read(float* left, float* right, std::size_t count)
{
    // The table is rebuilt on each call to the file's channel count. Channels after the second
    // stay null, so readChannels skips them.
    pointers_.assign(static_cast<std::size_t>(format().channels), nullptr);
    pointers_[0] = left;
    if (pointers_.size() > 1)
        pointers_[1] = right;
    const std::size_t got = readChannels(pointers_.data(), count);
    // A mono file filled only left, so its got frames are copied into right.
    if (pointers_.size() == 1)
        std::copy_n(left, got, right);
    return got;
}

AudioWriter::~AudioWriter() = default;

bool AudioWriter::write(const float* left, const float* right, std::size_t count)
{
    // writeChannels reads as many pointers as the file has channels. A mono writer therefore uses
    // only left and never touches a null right.
    const float* const channels[2] = {left, right};
    return writeChannels(channels, count);
}
