// Audio files through libsndfile: WAV, FLAC and AIFF written, anything libsndfile
// knows read. Integer samples are converted by PcmSamples.h rather than by libsndfile,
// whose float-to-integer scale (2^(bits - 1) - 1) differs from its integer-to-float
// one and wraps full-scale positive 32-bit samples: this way the numbers are the same
// as the portable WAV code's, in both directions.
#include "AiffFrameCount.h"
#include "AudioFile.h"
#include "FileMessages.h"
#include "PcmSamples.h"
#include "WavAudio.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using filemessages::inQuotes;
using filemessages::systemReason;

namespace {

// Frames per libsndfile call in both the reader and the writer; their interleaved scratch buffers
// hold this many frames times the channel count.
constexpr std::size_t kBlockFrames = 4096;

// libsndfile's messages may start with "Error : ", span lines and end with a full
// stop; ours are one line and go inside a sentence.
std::string sndfileReason(SNDFILE* file)
{
    // With a null handle sf_strerror() gives the reason of the last failed sf_open(), which
    // AudioReader::open() and AudioWriter::create() use.
    std::string reason = sf_strerror(file);
    // rfind() at position 0 only tests for the prefix, and the erase of 8 removes exactly "Error :
    // ".
    if (reason.rfind("Error : ", 0) == 0)
        reason.erase(0, 8);
    // Line breaks become spaces first, so "Bad header.\n" turns into "Bad header. " and the loop
    // below then trims the space and the full stop.
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ' || reason.back() == '\n'))
        reason.pop_back();
    return reason;
}

// Only these five sub-formats are read as int and scaled by pcm::toFloat; every other kind, float,
// companded, ADPCM or compressed, is read as float by libsndfile itself.
bool isIntegerPcm(int format)
{
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
        return true;
    default:
        return false;
    }
}

// The narrowest of our encodings that holds the file's samples without loss.
SampleEncoding losslessEncoding(int format)
{
    // The sub-format is masked out of the combined type and sub-format word: a 24-bit FLAC file
    // (SF_FORMAT_FLAC | SF_FORMAT_PCM_24) gives pcm24, and 20-bit ALAC also gives pcm24, the
    // narrowest of ours above 20 bits.
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_DWVW_24:
    case SF_FORMAT_ALAC_20:
    case SF_FORMAT_ALAC_24:
        return SampleEncoding::pcm24;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_ALAC_32:
        return SampleEncoding::pcm32;
    case SF_FORMAT_DOUBLE:
        return SampleEncoding::float64;
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_VORBIS:
    case SF_FORMAT_OPUS:
    case SF_FORMAT_MPEG_LAYER_I:
    case SF_FORMAT_MPEG_LAYER_II:
    case SF_FORMAT_MPEG_LAYER_III:
        return SampleEncoding::float32;
    default:
        // 8-bit, companded and ADPCM data all fit in 16 bits.
        return SampleEncoding::pcm16;
    }
}

AudioContainer containerOf(int format)
{
    // Every type but FLAC and AIFF, WAVEX among them, is reported as wav.
    switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_FLAC:
        return AudioContainer::flac;
    case SF_FORMAT_AIFF:
        return AudioContainer::aiff;
    default:
        return AudioContainer::wav;
    }
}

int majorFormat(AudioContainer container)
{
    // The reverse mapping, for writing; wav leaves the switch so that it and any value the cases
    // do not match get SF_FORMAT_WAV.
    switch (container) {
    case AudioContainer::flac:
        return SF_FORMAT_FLAC;
    case AudioContainer::aiff:
        return SF_FORMAT_AIFF;
    case AudioContainer::wav:
        break;
    }
    return SF_FORMAT_WAV;
}

int subFormat(SampleEncoding encoding)
{
    switch (encoding) {
    case SampleEncoding::pcm16:
        return SF_FORMAT_PCM_16;
    case SampleEncoding::pcm24:
        return SF_FORMAT_PCM_24;
    case SampleEncoding::pcm32:
        return SF_FORMAT_PCM_32;
    case SampleEncoding::float32:
        return SF_FORMAT_FLOAT;
    case SampleEncoding::float64:
        break;
    }
    return SF_FORMAT_DOUBLE;
}

// What the header of a WAV or AIFF file promises, which libsndfile does not tell: it
// shortens the length of a cut file to what is there.
std::int64_t framesPromised(const std::string& path, const SF_INFO& info)
{
    // libsndfile's count is what the file actually holds; it is kept when the header cannot be
    // read.
    std::int64_t frames = info.frames;
    std::string ignored;
    switch (info.format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
        // A WAV header the portable reader rejects leaves frames as it was; its message goes into
        // ignored.
        if (const std::unique_ptr<AudioReader> wav = openWavReader(path, ignored))
            frames = wav->declaredFrames();
        break;
    case SF_FORMAT_AIFF:
        aiffFrameCount(path, frames);
        break;
    default:
        break;
    }
    // The maximum keeps declaredFrames() from falling below frames(): a header claiming 1000
    // frames over 1200 readable ones still gives 1200.
    return std::max<std::int64_t>(frames, info.frames);
}

// Owns the SNDFILE handle from construction and closes it when destroyed; it reads interleaved
// blocks and splits them into the caller's per-channel buffers.
class SndfileReader final : public AudioReader {
public:
    SndfileReader(SNDFILE* file, const SF_INFO& info, std::int64_t declaredFrames)
        : file_(file), info_(info), integer_(isIntegerPcm(info.format)), declaredFrames_(declaredFrames)
    {
    }

    ~SndfileReader() override { sf_close(file_); }

    AudioFormat format() const override
    {
        return {info_.samplerate, info_.channels, containerOf(info_.format), losslessEncoding(info_.format)};
    }

    // A negative count from libsndfile is reported as 0, so frames() is never negative.
    std::int64_t frames() const override { return std::max<sf_count_t>(info_.frames, 0); }
    std::int64_t declaredFrames() const override { return declaredFrames_; }

    std::size_t readChannels(float* const* channels, std::size_t count) override
    {
        const std::size_t width = static_cast<std::size_t>(info_.channels);
        std::size_t done = 0;
        while (done < count && !ended_) {
            const std::size_t wanted = std::min(count - done, kBlockFrames);
            std::size_t got;
            // sf_readf_int() gives samples scaled to the full 32-bit range, which pcm::toFloat
            // turns into the same floats the WAV reader makes from top-aligned samples.
            if (integer_) {
                ints_.resize(wanted * width);
                got = static_cast<std::size_t>(sf_readf_int(file_, ints_.data(), static_cast<sf_count_t>(wanted)));
                for (std::size_t c = 0; c < width; ++c) {
                    // A null channel pointer skips only the copy; that channel's samples are still
                    // read, so every channel stays in step.
                    if (float* out = channels[c])
                        for (std::size_t i = 0; i < got; ++i)
                            out[done + i] = pcm::toFloat(ints_[i * width + c]);
                }
            } else {
                floats_.resize(wanted * width);
                got = static_cast<std::size_t>(sf_readf_float(file_, floats_.data(), static_cast<sf_count_t>(wanted)));
                for (std::size_t c = 0; c < width; ++c) {
                    if (float* out = channels[c])
                        for (std::size_t i = 0; i < got; ++i)
                            out[done + i] = floats_[i * width + c];
                }
            }
            done += got;
            // A short read is taken as the end and later calls return 0 without touching the file:
            // asking 10000 frames of a 5000-frame file reads 4096, then 904 of 4096 and stops
            // there.
            ended_ = got < wanted;
        }
        return done;
    }

private:
    SNDFILE* file_;
    SF_INFO info_;
    bool integer_;
    std::int64_t declaredFrames_;
    bool ended_ = false;
    std::vector<int> ints_;
    std::vector<float> floats_;
};

// Owns the handle like the reader; error_ is sticky, so after the first failure every write
// returns false and close() reports that first message.
class SndfileWriter final : public AudioWriter {
public:
    // float32 and float64 both go through sf_writef_float(), libsndfile widening to the file's
    // sub-format; the integer widths quantize through pcm::fromFloat.
    SndfileWriter(SNDFILE* file, const std::string& path, int channels, SampleEncoding encoding)
        : file_(file),
          path_(path),
          channels_(channels),
          integer_(pcmBits(encoding) > 0),
          bits_(pcmBits(encoding))
    {
    }

    // A writer destroyed without close() still closes its file, but any error is lost.
    ~SndfileWriter() override
    {
        std::string ignored;
        close(ignored);
    }

    bool writeChannels(const float* const* channels, std::size_t count) override
    {
        if (closed_ || !error_.empty())
            return false;
        const std::size_t width = static_cast<std::size_t>(channels_);
        for (std::size_t done = 0; done < count;) {
            const std::size_t frames = std::min(count - done, kBlockFrames);
            sf_count_t written;
            if (integer_) {
                ints_.resize(frames * width);
                // Each channel pointer is read for count frames, so none may be null here, unlike
                // in the readers.
                for (std::size_t c = 0; c < width; ++c)
                    for (std::size_t i = 0; i < frames; ++i)
                        ints_[i * width + c] = pcm::fromFloat(channels[c][done + i], bits_);
                written = sf_writef_int(file_, ints_.data(), static_cast<sf_count_t>(frames));
            } else {
                floats_.resize(frames * width);
                for (std::size_t c = 0; c < width; ++c)
                    for (std::size_t i = 0; i < frames; ++i)
                        floats_[i * width + c] = channels[c][done + i];
                written = sf_writef_float(file_, floats_.data(), static_cast<sf_count_t>(frames));
            }
            // A short write fails the call; the frames of the block that did reach the file stay
            // there.
            if (written != static_cast<sf_count_t>(frames)) {
                error_ = "cannot write " + inQuotes(path_) + ": " + sndfileReason(file_);
                return false;
            }
            done += frames;
        }
        return true;
    }

    bool close(std::string& error) override
    {
        // close() may be called again: it then closes nothing and answers the same result. A close
        // error is recorded only when no earlier one was, so the first failure wins.
        if (!closed_) {
            closed_ = true;
            const int code = sf_close(file_);
            if (code != 0 && error_.empty())
                error_ = "cannot write " + inQuotes(path_) + ": " + sf_error_number(code);
        }
        error = error_;
        return error_.empty();
    }

private:
    SNDFILE* file_;
    std::string path_;
    int channels_;
    bool integer_;
    int bits_;
    bool closed_ = false;
    std::vector<int> ints_;
    std::vector<float> floats_;
    std::string error_;
};

}  // namespace

std::unique_ptr<AudioReader> AudioReader::open(const std::string& path, std::string& error)
{
    // A folder gets its own message instead of libsndfile's.
    if (filemessages::isFolder(path)) {
        error = filemessages::folderMessage(path);
        return nullptr;
    }
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        // The reason is taken straight after the failed sf_open(), before anything else can
        // replace it.
        const std::string reason = sndfileReason(nullptr);
        // libsndfile's own text for a missing file is clumsy: ask the C library.
        errno = 0;
        // If the C library can open the file it exists and is readable, so libsndfile's failure is
        // about its contents and its reason is kept.
        std::FILE* probe = std::fopen(path.c_str(), "rb");
        if (probe == nullptr) {
            error = "cannot open " + inQuotes(path) + ": " + systemReason();
            return nullptr;
        }
        std::fclose(probe);
        error = inQuotes(path) + " is not an audio file libsndfile can read (" + reason + ")";
        return nullptr;
    }
    // convertRate() refuses a rate below 1 and a reader with no channels has nothing to deliver,
    // so both are turned away here.
    if (info.channels < 1 || info.samplerate < 1) {
        sf_close(file);
        error = inQuotes(path) + " has no channels or no sample rate";
        return nullptr;
    }
    // framesPromised() reads the file a second time through the WAV or AIFF code while
    // libsndfile's handle stays open.
    return std::make_unique<SndfileReader>(file, info, framesPromised(path, info));
}

std::unique_ptr<AudioWriter> AudioWriter::create(const std::string& path, const AudioFormat& format, std::string& error)
{
    // encodingFor() answering another encoding means the container cannot hold the requested one,
    // e.g. a FLAC file of float samples.
    if (encodingFor(format.container, format.encoding) != format.encoding) {
        error = "cannot write " + inQuotes(path) + ": " + filemessages::upperCase(containerName(format.container)) +
                " files cannot hold " + encodingName(format.encoding) + " samples";
        return nullptr;
    }
    const std::string problem = writableFormatProblem(format);
    if (!problem.empty()) {
        error = "cannot write " + inQuotes(path) + ": " + problem;
        return nullptr;
    }
    SF_INFO info = {};
    info.samplerate = format.sampleRate;
    info.channels = format.channels;
    info.format = majorFormat(format.container) | subFormat(format.encoding);
    errno = 0;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        // errno is read before anything else can change it; a nonzero value picks the system's
        // reason over libsndfile's.
        const int code = errno;
        const std::string reason = code != 0 ? systemReason() : sndfileReason(nullptr);
        error = "cannot create " + inQuotes(path) + ": " + reason;
        return nullptr;
    }
    // The peak chunk carries the time of writing: without it the same audio gives the
    // same bytes.
    sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    return std::make_unique<SndfileWriter>(file, path, info.channels, format.encoding);
}
