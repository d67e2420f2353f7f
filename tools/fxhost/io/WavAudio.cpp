/*
 * Reads and writes RIFF WAVE files with the standard library alone: integer PCM of 8, 16, 24 or 32
 * bits and 32- or 64-bit float, from a plain or an extensible format chunk. openWavReader() has
 * parseHeader() walk the chunks, fill a WavLayout and leave the stream at the first audio byte;
 * WavReader then reads blocks of interleaved frames and splits them into per-channel floats
 * through decodeChannel(). createWavWriter() checks the format, and WavWriter writes a header with
 * zero sizes at once, appends blocks encoded by encodeChannel(), and only in close() (or its
 * destructor) pads the data and patches the sizes. Integer samples pass through pcm::toFloat and
 * pcm::fromFloat aligned to the top of 32 bits.
 */
#include "WavAudio.h"

#include "FileMessages.h"
#include "InputFile.h"
#include "PcmSamples.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

using filemessages::inQuotes;
using filemessages::systemReason;

namespace {

constexpr std::uint16_t kTagPcm = 1;
constexpr std::uint16_t kTagFloat = 3;
constexpr std::uint16_t kTagExtensible = 0xFFFE;
// Bytes 2 to 15 of every standard WAVE_FORMAT_EXTENSIBLE sub-format GUID; the first two
// hold the plain format tag.
constexpr unsigned char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr std::uint64_t kRiffLimit = 0xFFFFFFFFu;
// The data size of a file whose writer streamed it and never knew its length.
constexpr std::uint32_t kOpenSize = 0xFFFFFFFFu;
// Bytes decoded or encoded per file call: large enough to be cheap, small enough to
// stay in cache even for many channels.
constexpr std::size_t kBlockBytes = 1 << 16;

// Little-endian value of count bytes (1 to 4), built from the last byte down: 0x44 0xAC with count
// 2 gives 0xAC44, 44100.
std::uint32_t readLe(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// frames counts the whole frames present in the file; declaredFrames those the data chunk's size
// claims, never fewer than frames.
struct WavLayout {
    int channels = 0;
    int sampleRate = 0;
    int bytesPerSample = 0;
    bool isFloat = false;
    std::int64_t frames = 0;
    std::int64_t declaredFrames = 0;
};

// One channel of interleaved frames to floats; stride is the frame size in bytes.
void decodeChannel(const WavLayout& layout, const unsigned char* bytes, std::size_t stride, std::size_t frames,
                   float* out)
{
    // Assembling the bits through readLe() makes the result independent of the host's byte order.
    if (layout.isFloat && layout.bytesPerSample == 4) {
        for (std::size_t i = 0; i < frames; ++i, bytes += stride) {
            const std::uint32_t bits = readLe(bytes, 4);
            std::memcpy(&out[i], &bits, 4);
        }
    } else if (layout.isFloat) {
        for (std::size_t i = 0; i < frames; ++i, bytes += stride) {
            // The low word comes first; the double is then narrowed to float.
            const std::uint64_t bits = readLe(bytes, 4) | static_cast<std::uint64_t>(readLe(bytes + 4, 4)) << 32;
            double value;
            std::memcpy(&value, &bits, 8);
            out[i] = static_cast<float>(value);
        }
    } else if (layout.bytesPerSample == 1) {
        // 8-bit WAV is unsigned, centred on 128.
        for (std::size_t i = 0; i < frames; ++i, bytes += stride)
            out[i] = pcm::toFloat(static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0] ^ 0x80) << 24));
    } else {
        // Every integer width is moved to the top of a 32-bit int so that one toFloat scale serves
        // all of them: shifts of 16, 8 and 0 for 16, 24 and 32 bits, and 16-bit 0x8000 becomes
        // 0x80000000, the most negative value.
        const int shift = 32 - 8 * layout.bytesPerSample;
        for (std::size_t i = 0; i < frames; ++i, bytes += stride)
            out[i] = pcm::toFloat(static_cast<std::int32_t>(readLe(bytes, layout.bytesPerSample) << shift));
    }
}

// Owns a stream positioned at the first audio byte; framesLeft_ counts down from layout.frames, so
// reading stops at the data chunk's end even when other chunks follow it.
class WavReader final : public AudioReader {
public:
    WavReader(std::ifstream file, const WavLayout& layout)
        : file_(std::move(file)), layout_(layout), framesLeft_(layout.frames)
    {
    }

    AudioFormat format() const override
    {
        // There is no narrower encoding, so 8-bit data is reported as pcm16.
        SampleEncoding encoding = SampleEncoding::pcm16;
        if (layout_.isFloat)
            encoding = layout_.bytesPerSample == 4 ? SampleEncoding::float32 : SampleEncoding::float64;
        else if (layout_.bytesPerSample == 3)
            encoding = SampleEncoding::pcm24;
        else if (layout_.bytesPerSample == 4)
            encoding = SampleEncoding::pcm32;
        return {layout_.sampleRate, layout_.channels, AudioContainer::wav, encoding};
    }

    std::int64_t frames() const override { return layout_.frames; }
    std::int64_t declaredFrames() const override { return layout_.declaredFrames; }

    std::size_t readChannels(float* const* channels, std::size_t count) override
    {
        const std::size_t frameBytes = static_cast<std::size_t>(layout_.channels) * layout_.bytesPerSample;
        // Frames per file read: stereo 24-bit has 6-byte frames, giving 65536 / 6 = 10922; a frame
        // wider than kBlockBytes is still read one at a time.
        const std::int64_t blockFrames = static_cast<std::int64_t>(std::max<std::size_t>(1, kBlockBytes / frameBytes));
        std::size_t done = 0;
        while (done < count && framesLeft_ > 0) {
            const std::size_t wanted =
                std::min(count - done, static_cast<std::size_t>(std::min(framesLeft_, blockFrames)));
            bytes_.resize(wanted * frameBytes);
            file_.read(reinterpret_cast<char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
            // The division drops a partial frame at the end of the file.
            const std::size_t got = static_cast<std::size_t>(file_.gcount()) / frameBytes;
            for (int c = 0; c < layout_.channels; ++c) {
                if (channels[c])
                    decodeChannel(layout_, bytes_.data() + c * layout_.bytesPerSample, frameBytes, got,
                                  channels[c] + done);
            }
            done += got;
            // A file shorter than its header says ends here.
            framesLeft_ = got < wanted ? 0 : framesLeft_ - static_cast<std::int64_t>(got);
        }
        return done;
    }

private:
    std::ifstream file_;
    WavLayout layout_;
    std::int64_t framesLeft_;
    std::vector<unsigned char> bytes_;
};

// Fills layout from a format chunk; false with the reason on anything unusable.
bool parseFormatChunk(const unsigned char* chunk, std::uint32_t size, WavLayout& layout, std::string& reason)
{
    // The basic fields take 16 bytes, and every field read below lies within them.
    if (size < 16) {
        reason = "has a damaged format chunk";
        return false;
    }
    // Channels at byte 2, sample rate at 4, block align at 12, bits at 14; the byte rate at 8 is
    // not checked.
    std::uint32_t tag = readLe(chunk, 2);
    const std::uint32_t channels = readLe(chunk + 2, 2);
    const std::uint32_t sampleRate = readLe(chunk + 4, 4);
    const std::uint32_t blockAlign = readLe(chunk + 12, 2);
    const std::uint32_t bits = readLe(chunk + 14, 2);
    if (tag == kTagExtensible) {
        // The extensible form needs 40 bytes; its sub-format GUID at byte 24 holds the plain tag
        // in its first two bytes and must end in the standard tail at byte 26.
        if (size < 40 || std::memcmp(chunk + 26, kGuidTail, sizeof kGuidTail) != 0) {
            reason = "has an extensible format chunk of an unknown kind";
            return false;
        }
        tag = readLe(chunk + 24, 2);
    }
    // 32 bits is valid for both kinds; the tag decides which one it is.
    const bool pcmWidth = bits == 8 || bits == 16 || bits == 24 || bits == 32;
    const bool floatWidth = bits == 32 || bits == 64;
    if (!(tag == kTagPcm && pcmWidth) && !(tag == kTagFloat && floatWidth)) {
        reason = "holds samples of a kind this reader does not know (format tag " + std::to_string(tag) + ", " +
                 std::to_string(bits) + " bits)";
        return false;
    }
    if (channels == 0) {
        reason = "has no channels";
        return false;
    }
    // A rate above 0x7FFFFFFF would not fit the int of WavLayout and AudioFormat.
    if (sampleRate == 0 || sampleRate > 0x7FFFFFFFu) {
        reason = "has an impossible sample rate (" + std::to_string(sampleRate) + ")";
        return false;
    }
    // The frame size must be exactly channels times bytes per sample: 2 channels of 24 bits need a
    // block align of 6.
    if (blockAlign != channels * (bits / 8)) {
        reason = "has a frame size that does not match its channels and bits";
        return false;
    }
    layout.channels = static_cast<int>(channels);
    layout.sampleRate = static_cast<int>(sampleRate);
    layout.bytesPerSample = static_cast<int>(bits / 8);
    layout.isFloat = tag == kTagFloat;
    return true;
}

// Walks the chunks up to the data chunk, leaving the file positioned at its start.
bool parseHeader(std::ifstream& file, WavLayout& layout, std::string& reason)
{
    file.seekg(0, std::ios::end);
    // The file's size clips the data chunk below and ends the walk when a chunk runs past it.
    const std::int64_t fileSize = static_cast<std::int64_t>(file.tellg());
    file.seekg(0);

    unsigned char riff[12];
    // The RIFF size at bytes 4 to 7 is not checked; only the two tags are.
    if (!file.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        reason = "is not a WAV file";
        return false;
    }
    bool haveFormat = false;
    // Offset of the next chunk header, kept by hand: each chunk's end follows from its size plus a
    // pad byte after an odd size, and the stream is sought there.
    std::int64_t position = 12;
    unsigned char header[8];
    while (file.read(reinterpret_cast<char*>(header), sizeof header)) {
        position += 8;
        const std::uint32_t size = readLe(header + 4, 4);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            unsigned char chunk[40] = {};
            // At most 40 bytes are read; parseFormatChunk() still gets the declared size, so a
            // short chunk is caught and the rest of a longer one is skipped by the seek.
            const std::uint32_t kept = std::min<std::uint32_t>(size, sizeof chunk);
            // A chunk claiming more bytes than the file holds fails this read.
            if (!file.read(reinterpret_cast<char*>(chunk), kept)) {
                reason = "is truncated in its format chunk";
                return false;
            }
            if (!parseFormatChunk(chunk, size, layout, reason))
                return false;
            haveFormat = true;
            // position is still just past this chunk's header, so this lands on the next header.
            file.seekg(position + size + (size & 1));
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat) {
                reason = "has its audio data before its format chunk";
                return false;
            }
            // Writers that stream set the size to the largest value or leave it short:
            // the file's own end decides. Any other size beyond the end is a cut file.
            const std::int64_t frameBytes = static_cast<std::int64_t>(layout.channels) * layout.bytesPerSample;
            // Bytes actually present: a streamed size of 0xFFFFFFFF over 1000 bytes of stereo
            // 16-bit data gives 250 frames and declares 250; a size of 2000 over the same bytes
            // gives 250 frames and declares 500.
            const std::int64_t dataBytes = std::min<std::int64_t>(size, fileSize - position);
            layout.frames = dataBytes / frameBytes;
            layout.declaredFrames =
                size == kOpenSize ? layout.frames : std::max<std::int64_t>(layout.frames, size / frameBytes);
            // The stream is left just past the data chunk's header, at the first audio byte, where
            // WavReader starts reading.
            return true;
        } else {
            // Every other chunk, list or fact among them, is skipped.
            file.seekg(position + size + (size & 1));
        }
        position += static_cast<std::int64_t>(size) + (size & 1);
        // The walk stops once the next header would lie beyond the file or a seek has failed, and
        // then reports which chunk it never found.
        if (position > fileSize || !file)
            break;
    }
    reason = haveFormat ? "has no audio data (truncated?)" : "has no format chunk (truncated?)";
    return false;
}

// out is advanced by count, so successive calls append; encodeChannel() relies on that.
void storeLe(unsigned char*& out, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        *out++ = static_cast<unsigned char>(value >> (8 * i));
}

int bytesPerSample(SampleEncoding encoding)
{
    // pcmBits() is positive only for integer encodings: 16 bits give 2 bytes, 24 bits 3.
    if (pcmBits(encoding) > 0)
        return pcmBits(encoding) / 8;
    return encoding == SampleEncoding::float32 ? 4 : 8;
}

// One channel of floats into interleaved frames; stride is the frame size in bytes.
void encodeChannel(SampleEncoding encoding, const float* in, std::size_t frames, unsigned char* bytes,
                   std::size_t stride)
{
    const int width = bytesPerSample(encoding);
    // storeLe() has already moved past one sample, so only the rest of the frame is skipped:
    // stereo 16-bit has a stride of 4, a width of 2 and a skip of 2.
    const std::size_t skip = stride - static_cast<std::size_t>(width);
    if (encoding == SampleEncoding::float32) {
        for (std::size_t i = 0; i < frames; ++i, bytes += skip) {
            std::uint32_t bits;
            std::memcpy(&bits, &in[i], 4);
            storeLe(bytes, bits, 4);
        }
    } else if (encoding == SampleEncoding::float64) {
        for (std::size_t i = 0; i < frames; ++i, bytes += skip) {
            const double value = in[i];
            std::uint64_t bits;
            std::memcpy(&bits, &value, 8);
            storeLe(bytes, static_cast<std::uint32_t>(bits), 4);
            storeLe(bytes, static_cast<std::uint32_t>(bits >> 32), 4);
        }
    } else {
        // The reverse of decoding: the unsigned cast makes the shift logical, and the shift brings
        // the width bytes at the top of the 32-bit value down to where storeLe() writes them.
        const int shift = 32 - 8 * width;
        for (std::size_t i = 0; i < frames; ++i, bytes += skip)
            storeLe(bytes, static_cast<std::uint32_t>(pcm::fromFloat(in[i], 8 * width)) >> shift, width);
    }
}

// Writes the header at construction and the data as it comes; error_ is sticky, and the sizes are
// right only after close().
class WavWriter final : public AudioWriter {
public:
    WavWriter(std::ofstream file, const std::string& path, const AudioFormat& format)
        : file_(std::move(file)),
          path_(path),
          encoding_(format.encoding),
          channels_(format.channels),
          frameBytes_(static_cast<std::size_t>(channels_) * bytesPerSample(encoding_))
    {
        writeHeader(static_cast<std::uint32_t>(format.sampleRate));
    }

    ~WavWriter() override
    {
        std::string ignored;
        close(ignored);
    }

    // Empty unless writing the header failed.
    const std::string& failure() const { return error_; }

    bool writeChannels(const float* const* channels, std::size_t count) override
    {
        if (closed_ || !error_.empty())
            return false;
        // Room is kept for the pad byte of an odd-sized data chunk.
        if (dataBytes_ + static_cast<std::uint64_t>(count) * frameBytes_ >
            kRiffLimit - static_cast<std::uint64_t>(dataOffset_) - 1) {
            error_ = "cannot write " + inQuotes(path_) + ": too long for a WAV file (4 GiB at most)";
            return false;
        }
        const std::size_t blockFrames = std::max<std::size_t>(1, kBlockBytes / frameBytes_);
        // Bytes of one sample, the offset of channel c within a frame.
        const std::size_t width = frameBytes_ / static_cast<std::size_t>(channels_);
        for (std::size_t done = 0; done < count;) {
            const std::size_t frames = std::min(count - done, blockFrames);
            bytes_.resize(frames * frameBytes_);
            for (int c = 0; c < channels_; ++c)
                encodeChannel(encoding_, channels[c] + done, frames, bytes_.data() + c * width, frameBytes_);
            if (!file_.write(reinterpret_cast<const char*>(bytes_.data()),
                             static_cast<std::streamsize>(bytes_.size()))) {
                error_ = "cannot write " + inQuotes(path_) + ": " + systemReason();
                return false;
            }
            done += frames;
            // Only blocks that reached the stream are counted, so finish() patches the sizes of
            // what was written.
            dataBytes_ += frames * frameBytes_;
        }
        return true;
    }

    bool close(std::string& error) override
    {
        if (!closed_) {
            closed_ = true;
            // A writer that has already failed is closed with its zero sizes unpatched.
            if (error_.empty())
                finish();
            file_.close();
            // Stream error flags persist, so this also catches failures in finish()'s put, seekp
            // and patch writes, as well as in the close itself.
            if (error_.empty() && file_.fail())
                error_ = "cannot write " + inQuotes(path_) + ": " + systemReason();
        }
        error = error_;
        return error_.empty();
    }

private:
    bool isFloat() const { return encoding_ == SampleEncoding::float32 || encoding_ == SampleEncoding::float64; }

    // A PCM header is 44 bytes, with its data at 44; a float header adds the extension size and a
    // 12-byte fact chunk, putting the frame count at 46 and the data at 58.
    void writeHeader(std::uint32_t sampleRate)
    {
        const std::uint32_t blockAlign = static_cast<std::uint32_t>(frameBytes_);
        std::vector<unsigned char> header;
        const auto text = [&header](const char* id) { header.insert(header.end(), id, id + 4); };
        const auto number = [&header](std::uint32_t value, int count) {
            for (int i = 0; i < count; ++i)
                header.push_back(static_cast<unsigned char>(value >> (8 * i)));
        };
        text("RIFF");
        number(0, 4);  // completed by finish()
        text("WAVE");
        text("fmt ");
        // Non-PCM formats carry an extension size and a fact chunk.
        number(isFloat() ? 18 : 16, 4);
        number(isFloat() ? kTagFloat : kTagPcm, 2);
        number(static_cast<std::uint32_t>(channels_), 2);
        number(sampleRate, 4);
        // The byte rate is computed in 32 bits: 48000 Hz with 8-byte frames gives 384000.
        number(sampleRate * blockAlign, 4);
        number(blockAlign, 2);
        // Bits per sample follow from the frame size: 6 bytes over 2 channels give 24.
        number(static_cast<std::uint32_t>(8 * blockAlign / channels_), 2);
        if (isFloat()) {
            number(0, 2);
            text("fact");
            number(4, 4);
            // Stays 0 for PCM, which is how finish() knows there is no fact chunk.
            factOffset_ = static_cast<std::int64_t>(header.size());
            number(0, 4);
        }
        text("data");
        number(0, 4);
        dataOffset_ = static_cast<std::int64_t>(header.size());
        // A failed header write is left in error_ for createWavWriter() to find through failure().
        if (!file_.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size())))
            error_ = "cannot write " + inQuotes(path_) + ": " + systemReason();
    }

    // Pads the data to an even length and fills in the sizes left open by writeHeader().
    void finish()
    {
        // The data chunk is padded to an even length: 3 frames of mono 24-bit make 9 bytes and get
        // a pad byte.
        if (dataBytes_ & 1)
            file_.put(0);
        const auto patch = [this](std::int64_t offset, std::uint64_t value) {
            unsigned char bytes[4];
            unsigned char* out = bytes;
            storeLe(out, static_cast<std::uint32_t>(value), 4);
            file_.seekp(offset);
            file_.write(reinterpret_cast<const char*>(bytes), 4);
        };
        // The RIFF size counts everything after its first 8 bytes: a 44-byte PCM header with 9
        // data bytes gives 36 + 9 + 1 = 46.
        patch(4, static_cast<std::uint64_t>(dataOffset_) - 8 + dataBytes_ + (dataBytes_ & 1));
        // The data size leaves out the pad byte.
        patch(dataOffset_ - 4, dataBytes_);
        if (factOffset_ > 0)
            patch(factOffset_, dataBytes_ / frameBytes_);
        if (!file_.flush())
            error_ = "cannot write " + inQuotes(path_) + ": " + systemReason();
    }

    std::ofstream file_;
    std::string path_;
    SampleEncoding encoding_;
    int channels_;
    std::size_t frameBytes_;
    std::int64_t dataOffset_ = 0;
    std::int64_t factOffset_ = 0;
    std::uint64_t dataBytes_ = 0;
    std::vector<unsigned char> bytes_;
    std::string error_;
    bool closed_ = false;
};

}  // namespace

std::unique_ptr<AudioReader> openWavReader(const std::string& path, std::string& error)
{
    std::ifstream file;
    // openInputFile() writes its own message for a file it cannot open.
    if (!openInputFile(path, file, std::ios::binary, error))
        return nullptr;
    WavLayout layout;
    std::string reason;
    if (!parseHeader(file, layout, reason)) {
        // Reasons are written to follow the quoted path, as in "x.wav" is not a WAV file.
        error = inQuotes(path) + " " + reason;
        return nullptr;
    }
    return std::make_unique<WavReader>(std::move(file), layout);
}

std::unique_ptr<AudioWriter> createWavWriter(const std::string& path, const AudioFormat& format, std::string& error)
{
    if (format.container != AudioContainer::wav) {
        error = "cannot write " + inQuotes(path) + ": the WAV writer cannot write " +
                filemessages::upperCase(containerName(format.container)) + " files";
        return nullptr;
    }
    const std::string problem = writableFormatProblem(format);
    if (!problem.empty()) {
        error = "cannot write " + inQuotes(path) + ": " + problem;
        return nullptr;
    }
    errno = 0;
    // An existing file at path is replaced.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot create " + inQuotes(path) + ": " + systemReason();
        return nullptr;
    }
    auto writer = std::make_unique<WavWriter>(std::move(file), path, format);
    // The writer's destructor then closes the file, which stays on disk as far as it was written.
    if (!writer->failure().empty()) {
        error = writer->failure();
        return nullptr;
    }
    return writer;
}
