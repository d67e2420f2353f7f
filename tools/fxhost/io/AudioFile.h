// Audio files as the command-line host sees them: float frames of any number of
// channels in and out, with stereo shortcuts. Which library does the work is chosen by
// the build: libsndfile (WAV, FLAC, AIFF) where it exists, the portable WAV code of
// WavAudio.h elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
// The width of an integer encoding; 0 for the floats.
int pcmBits(SampleEncoding encoding);

// The encoding a container can hold closest to the wanted one. Only FLAC is narrower:
// it holds integers up to 24 bits, so pcm32 and both floats become pcm24.
SampleEncoding encodingFor(AudioContainer container, SampleEncoding wanted);

// The most channels a file of the container takes: FLAC holds 8, and 1024 is
// libsndfile's limit for the others.
int maxChannels(AudioContainer container);
// Empty when a file of the container holds that many channels, else why not.
std::string channelCountProblem(AudioContainer container, int channels);
// Why a writer cannot take the format's sample rate or channel count; empty when it can.
std::string writableFormatProblem(const AudioFormat& format);

// Streams frames from a file, every channel or the first two. PCM becomes float by
// dividing by 2^(bits - 1), so that every integer sample maps to a float exactly.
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
    // The frames there are to read.
    virtual std::int64_t frames() const = 0;
    // The frames the file's header promises: more than frames() when the file was cut
    // short, frames() when the header leaves the length open or tells none.
    virtual std::int64_t declaredFrames() const { return frames(); }

    // Reads up to count frames of every channel, channel c into channels[c]
    // (format().channels pointers; a null one skips its channel). Answers the frames
    // read: 0 at the end, also after a read error (a damaged file ends early rather
    // than failing).
    virtual std::size_t readChannels(float* const* channels, std::size_t count) = 0;
    // The first two channels into left and right; a mono file gives its samples to both.
    std::size_t read(float* left, float* right, std::size_t count);

private:
    std::vector<float*> pointers_;
};

// Writes format.channels channels. Floats are stored as they are; PCM is scaled by
// 2^(bits - 1), rounded to nearest and clipped to the integer range, NaN becoming 0.
class AudioWriter {
public:
    // nullptr and a one-line message naming the file on failure, also for an encoding
    // the container cannot hold (see encodingFor), a sample rate below 1 or a channel
    // count outside 1 to maxChannels(container).
    static std::unique_ptr<AudioWriter> create(const std::string& path, const AudioFormat& format, std::string& error);
    // Closes the file if close() was not called, ignoring errors.
    virtual ~AudioWriter();

    // Writes count frames, channel c from channels[c]. False on failure; close() then
    // answers the message.
    virtual bool writeChannels(const float* const* channels, std::size_t count) = 0;
    // A mono or stereo file's frames: left, and right for stereo (null for mono).
    bool write(const float* left, const float* right, std::size_t count);
    // Flushes and completes the file; false with a message on failure (or after a failed
    // write). Further calls answer the first result.
    virtual bool close(std::string& error) = 0;
};
