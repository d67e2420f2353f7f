// Audio files in a build without libsndfile: WAV through WavAudio, a clear refusal for
// the other containers.
#include "AudioFile.h"
#include "FileMessages.h"
#include "WavAudio.h"

#include <cstring>
#include <fstream>

using filemessages::inQuotes;

namespace {

std::string needsLibsndfile(AudioContainer container)
{
    return container == AudioContainer::flac ? "FLAC files need a build with libsndfile"
                                             : "AIFF files need a build with libsndfile";
}

// The container a file's first bytes announce, if it is one the WAV reader refuses.
bool isOtherContainer(const std::string& path, AudioContainer& container)
{
    std::ifstream file(path, std::ios::binary);
    char magic[4] = {};
    if (!file.read(magic, sizeof magic))
        return false;
    if (std::memcmp(magic, "fLaC", 4) == 0)
        container = AudioContainer::flac;
    else if (std::memcmp(magic, "FORM", 4) == 0)
        container = AudioContainer::aiff;
    else
        return false;
    return true;
}

}  // namespace

std::unique_ptr<AudioReader> AudioReader::open(const std::string& path, std::string& error)
{
    AudioContainer container;
    if (isOtherContainer(path, container)) {
        error = "cannot read " + inQuotes(path) + ": " + needsLibsndfile(container);
        return nullptr;
    }
    return openWavReader(path, error);
}

std::unique_ptr<AudioWriter> AudioWriter::create(const std::string& path, const AudioFormat& format, std::string& error)
{
    if (format.container != AudioContainer::wav) {
        error = "cannot write " + inQuotes(path) + ": " + needsLibsndfile(format.container);
        return nullptr;
    }
    return createWavWriter(path, format, error);
}
