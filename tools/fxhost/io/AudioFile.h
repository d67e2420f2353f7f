// Audio files as the command-line host sees them: stereo float frames in, stereo or
// mono float frames out. Which library does the work is chosen by the build: libsndfile
// (WAV, FLAC, AIFF) where it exists, the portable WAV code of WavAudio.h elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

enum class AudioContainer { wav, flac, aiff };
enum class SampleEncoding { pcm16, pcm24, pcm32, float32, float64 };

struct AudioFormat {
    int sampleRate;
    int channels;
    AudioContainer container;
    SampleEncoding encoding;
};

// "wav", "flac", "aiff" or "aif" in any case -> container; false for anything else.
bool containerFromName(const std::string& name, AudioContainer& container);
const char* containerName(AudioContainer container);  // "wav", "flac", "aiff"
// For messages: "16-bit PCM", "32-bit float", ...
const char* encodingName(SampleEncoding encoding);

// The encoding a container can hold closest to the wanted one. Only FLAC is narrower:
// it holds integers up to 24 bits, so pcm32 and both floats become pcm24.
SampleEncoding encodingFor(AudioContainer container, SampleEncoding wanted);

// Streams frames from a file. A mono file gives the same samples on both channels; a
// file with more than two channels gives its first two (format() still tells the
// file's own count). PCM becomes float by dividing by 2^(bits - 1), so that every
// integer sample maps to a float exactly.
//
// format().encoding is the encoding that holds the file's samples without loss: 8-bit
// and compressed integer data report pcm16, lossy codecs float32. format().container
// is wav for a file that is none of the three containers (libsndfile reads more).
class AudioReader {
public:
    // nullptr and a one-line message naming the file on failure.
    static std::unique_ptr<AudioReader> open(const std::string& path, std::string& error);
    virtual ~AudioReader();

    virtual AudioFormat format() const = 0;
    virtual std::int64_t frames() const = 0;
    // Reads up to count frames into left/right; answers the frames read (0 at the end,
    // also after a read error: a damaged file ends early rather than failing).
    virtual std::size_t read(float* left, float* right, std::size_t count) = 0;
};

// Writes 2 channels unless the format says 1 (then left only; right may be null).
// Floats are stored as they are; PCM is scaled by 2^(bits - 1), rounded to nearest and
// clipped to the integer range, NaN becoming 0.
class AudioWriter {
public:
    // nullptr and a one-line message naming the file on failure, also for an encoding
    // the container cannot hold (see encodingFor) or a sample rate below 1.
    static std::unique_ptr<AudioWriter> create(const std::string& path, const AudioFormat& format, std::string& error);
    // Closes the file if close() was not called, ignoring errors.
    virtual ~AudioWriter();

    // False on failure; close() then answers the message.
    virtual bool write(const float* left, const float* right, std::size_t count) = 0;
    // Flushes and completes the file; false with a message on failure (or after a failed
    // write). Further calls answer the first result.
    virtual bool close(std::string& error) = 0;
};
