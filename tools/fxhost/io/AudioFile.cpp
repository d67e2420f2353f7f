#include "AudioFile.h"

#include <cctype>

bool containerFromName(const std::string& name, AudioContainer& container)
{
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

SampleEncoding encodingFor(AudioContainer container, SampleEncoding wanted)
{
    if (container == AudioContainer::flac && wanted != SampleEncoding::pcm16)
        return SampleEncoding::pcm24;
    return wanted;
}

AudioReader::~AudioReader() = default;
AudioWriter::~AudioWriter() = default;
