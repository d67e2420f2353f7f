// The portable WAV reader and writer: exact bytes written, hand-made files read,
// damaged files refused with a reason, and agreement with libsndfile where the build
// has it (each writes, the other reads, bit for bit).
#include "AudioSignals.h"
#include "TestFiles.h"

#include "io/AudioFile.h"
#include "io/WavAudio.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Writes the id, the declared size and the payload, then a pad byte when the payload's real length
// is odd. The declared size can differ from the payload, so tests can build lying headers. For
// example, chunk("LIST", {1, 2, 3}) is 12 bytes with a size field of 3.
Bytes chunk(const char* id, const Bytes& payload, std::uint32_t declaredSize)
{
    Bytes bytes;
    appendText(bytes, id);
    appendLe(bytes, declaredSize, 4);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    if (payload.size() & 1)
        bytes.push_back(0);
    return bytes;
}

Bytes chunk(const char* id, const Bytes& payload)
{
    return chunk(id, payload, static_cast<std::uint32_t>(payload.size()));
}

// The 16-byte plain format payload. Block align is channels * bits / 8 in integer arithmetic: 2
// channels of 16 bits give 4 and a byte rate of 44100 * 4 = 176400, while 2 channels of 12 bits
// give 3. Zero channels give 0 for both.
Bytes formatPayload(std::uint32_t tag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits)
{
    const std::uint32_t blockAlign = channels * bits / 8;
    Bytes bytes;
    appendLe(bytes, tag, 2);
    appendLe(bytes, channels, 2);
    appendLe(bytes, rate, 4);
    appendLe(bytes, rate * blockAlign, 4);
    appendLe(bytes, blockAlign, 2);
    appendLe(bytes, bits, 2);
    return bytes;
}

// WAVE_FORMAT_EXTENSIBLE around a plain tag, with the standard GUID tail.
Bytes extensiblePayload(std::uint32_t subTag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits)
{
    // Appends an extension size of 22, valid bits equal to bits, a channel mask of 3 and the
    // sub-format GUID, whose first two bytes are subTag, to the 16-byte header. The result is a
    // 40-byte payload.
    Bytes bytes = formatPayload(0xFFFE, channels, rate, bits);
    appendLe(bytes, 22, 2);
    appendLe(bytes, bits, 2);
    appendLe(bytes, 3, 4);
    appendLe(bytes, subTag, 2);
    // These are the GUID's last 14 bytes. Flipping the final one makes the reader see an unknown
    // kind.
    bytes.insert(bytes.end(), {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
    return bytes;
}

// The RIFF size counts "WAVE" and every chunk but not the 8-byte RIFF header itself, so riff({})
// is 12 bytes with a size of 4.
Bytes riff(std::initializer_list<Bytes> chunks)
{
    Bytes body;
    appendText(body, "WAVE");
    for (const Bytes& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    Bytes bytes;
    appendText(bytes, "RIFF");
    appendLe(bytes, static_cast<std::uint32_t>(body.size()), 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// Keeps each int's low 16 bits in two's complement, so -0x8000 becomes 00 80 and -1 becomes FF FF.
Bytes pcm16(std::initializer_list<int> samples)
{
    Bytes bytes;
    for (const int s : samples)
        appendLe(bytes, static_cast<std::uint32_t>(s), 2);
    return bytes;
}

Bytes floatBytes(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    Bytes bytes;
    appendLe(bytes, bits, 4);
    return bytes;
}

// A file made by hand and what it must read as.
struct HandMade {
    const char* name;
    Bytes file;
    int channels;
    SampleEncoding encoding;
    Stereo samples;
};

// Mono files are expected on both sides of the Stereo. Wider files are expected to yield only
// their first two channels. 8-bit data is unsigned around 0x80, so 0xFF reads as 127/128 and 0x40
// reads as (0x40 - 0x80) / 128 = -0.5, and it reports pcm16. In 24 bits, 00 00 40 is 0x400000 /
// 2^23 = 0.5.
std::vector<HandMade> handMadeFiles()
{
    // One 16-bit step: sample n must read as n * s16.
    const float s16 = 1.0f / 32768.0f;
    double tenth = 0.1;
    std::uint64_t tenthBits;
    // Splits the double's bit pattern into its low word and then its high word, giving the 8
    // little-endian bytes of 0.1. The reader is expected to narrow it to float.
    std::memcpy(&tenthBits, &tenth, 8);
    Bytes float64;
    appendLe(float64, static_cast<std::uint32_t>(tenthBits), 4);
    appendLe(float64, static_cast<std::uint32_t>(tenthBits >> 32), 4);
    Bytes extensibleFloat = floatBytes(0.75f);
    const Bytes minusTwo = floatBytes(-2.0f);
    extensibleFloat.insert(extensibleFloat.end(), minusTwo.begin(), minusTwo.end());
    // Two stereo frames, later given the open size 0xFFFFFFFF, so the reader must take the frames
    // up to the file's end.
    Bytes streamed = pcm16({100, -100, 200, -200});
    return {
        {"8-bit unsigned",
         riff({chunk("fmt ", formatPayload(1, 1, 8000, 8)), chunk("data", {0x80, 0xFF, 0x00, 0x40})}),
         1,
         SampleEncoding::pcm16,
         {{0.0f, 127.0f / 128, -1.0f, -0.5f}, {0.0f, 127.0f / 128, -1.0f, -0.5f}}},
        {"extensible 24-bit",
         riff({chunk("fmt ", extensiblePayload(1, 2, 96000, 24)), chunk("data", {0x00, 0x00, 0x40, 0x00, 0x00, 0x80})}),
         2,
         SampleEncoding::pcm24,
         {{0.5f}, {-1.0f}}},
        {"extensible float",
         riff({chunk("fmt ", extensiblePayload(3, 2, 44100, 32)), chunk("data", extensibleFloat)}),
         2,
         SampleEncoding::float32,
         {{0.75f}, {-2.0f}}},
        {"64-bit float",
         riff({chunk("fmt ", formatPayload(3, 1, 48000, 64)), chunk("fact", {1, 0, 0, 0}), chunk("data", float64)}),
         1,
         SampleEncoding::float64,
         {{static_cast<float>(0.1)}, {static_cast<float>(0.1)}}},
        {"three channels",
         riff({chunk("fmt ", formatPayload(1, 3, 48000, 16)), chunk("data", pcm16({100, 200, 300, -1, -2, -3}))}),
         3,
         SampleEncoding::pcm16,
         {{100 * s16, -1 * s16}, {200 * s16, -2 * s16}}},
        {"odd chunks around the format",
         riff({chunk("LIST", {1, 2, 3}), chunk("fmt ", formatPayload(1, 1, 48000, 16)), chunk("junk", {9}),
               chunk("data", pcm16({5, -5}))}),
         1,
         SampleEncoding::pcm16,
         {{5 * s16, -5 * s16}, {5 * s16, -5 * s16}}},
        {"data size left open",
         riff({chunk("fmt ", formatPayload(1, 2, 48000, 16)), chunk("data", streamed, 0xFFFFFFFF)}),
         2,
         SampleEncoding::pcm16,
         {{100 * s16, 200 * s16}, {-100 * s16, -200 * s16}}},
    };
}

// file() stores bytes under a new numbered name in this test's folder, so an error message's path
// points to a single case.
class WavFiles : public ::testing::Test {
protected:
    std::string file(const Bytes& bytes)
    {
        const std::string path = folder.path("made" + std::to_string(++count_) + ".wav");
        writeBytes(path, bytes);
        return path;
    }

    // Takes the opener as a function pointer, so the same files check openWavReader and
    // AudioReader::open alike. frames() must equal the expected length, and sameBits compares bit
    // for bit.
    void checkHandMade(std::unique_ptr<AudioReader> (*open)(const std::string&, std::string&))
    {
        for (const HandMade& made : handMadeFiles()) {
            SCOPED_TRACE(made.name);
            std::string error;
            const std::unique_ptr<AudioReader> reader = open(file(made.file), error);
            // An ASSERT failure returns from checkHandMade and skips the remaining files.
            ASSERT_TRUE(reader) << error;
            EXPECT_EQ(reader->format().channels, made.channels);
            EXPECT_EQ(reader->format().encoding, made.encoding);
            EXPECT_EQ(reader->frames(), static_cast<std::int64_t>(made.samples.left.size()));
            EXPECT_TRUE(sameBits(readAll(*reader), made.samples));
        }
    }

    TempFolder folder;

private:
    int count_ = 0;
};

TEST_F(WavFiles, WritesPlainPcmHeaders)
{
    const std::string path = folder.path("pcm.wav");
    std::string error;
    ASSERT_TRUE(writeAll(createWavWriter(path, {44100, 2, AudioContainer::wav, SampleEncoding::pcm16}, error),
                         Stereo{{0.5f, 0.25f}, {-0.5f, -1.0f}}, error))
        << error;
    // Frames interleave left then right: 0.5 * 32768 = 0x4000, then -0x4000, 0x2000, then -1.0
    // giving -0x8000. The file must be exactly these two chunks, with nothing extra.
    EXPECT_EQ(readBytes(path), riff({chunk("fmt ", formatPayload(1, 2, 44100, 16)),
                                     chunk("data", pcm16({0x4000, -0x4000, 0x2000, -0x8000}))}));
}

TEST_F(WavFiles, WritesPlainHeadersForMoreChannels)
{
    const std::string path = folder.path("three.wav");
    std::string error;
    // The channels are given separately and written frame by frame: (0.5, 0.25, -0.5), then (-1.0,
    // 0.0, 0.125), where 0.125 * 32768 = 0x1000.
    ASSERT_TRUE(writeAllChannels(createWavWriter(path, {48000, 3, AudioContainer::wav, SampleEncoding::pcm16}, error),
                                 {{0.5f, -1.0f}, {0.25f, 0.0f}, {-0.5f, 0.125f}}, error))
        << error;
    EXPECT_EQ(readBytes(path), riff({chunk("fmt ", formatPayload(1, 3, 48000, 16)),
                                     chunk("data", pcm16({0x4000, 0x2000, -0x4000, -0x8000, 0, 0x1000}))}));
}

TEST_F(WavFiles, WritesFloatHeadersWithAFactChunk)
{
    const std::string path = folder.path("float.wav");
    std::string error;
    ASSERT_TRUE(writeAll(createWavWriter(path, {8000, 1, AudioContainer::wav, SampleEncoding::float32}, error),
                         Stereo{{0.1f}, {0.9f}}, error))
        << error;
    // A float header carries a zero extension size (18 bytes) and a fact chunk with a frame count
    // of 1. Only the left 0.1f is expected in a mono file; the right 0.9f is dropped.
    Bytes format = formatPayload(3, 1, 8000, 32);
    appendLe(format, 0, 2);
    EXPECT_EQ(readBytes(path),
              riff({chunk("fmt ", format), chunk("fact", {1, 0, 0, 0}), chunk("data", floatBytes(0.1f))}));
}

TEST_F(WavFiles, PadsAnOddDataChunk)
{
    const std::string path = folder.path("odd.wav");
    std::string error;
    // -0.5 in 24 bits is -0x400000, stored as 00 00 C0. These 3 odd bytes need a pad byte, which
    // the RIFF size counts.
    ASSERT_TRUE(writeAll(createWavWriter(path, {48000, 1, AudioContainer::wav, SampleEncoding::pcm24}, error),
                         Stereo{{-0.5f}, {}}, error))
        << error;
    EXPECT_EQ(readBytes(path),
              riff({chunk("fmt ", formatPayload(1, 1, 48000, 24)), chunk("data", {0x00, 0x00, 0xC0})}));
}

TEST_F(WavFiles, RoundTripsEveryEncoding)
{
    // Every pass overwrites round.wav. The expected samples come from afterRoundTrip for that
    // encoding and channel count.
    const Stereo signal = testSignal(5000);
    for (const SampleEncoding encoding : {SampleEncoding::pcm16, SampleEncoding::pcm24, SampleEncoding::pcm32,
                                          SampleEncoding::float32, SampleEncoding::float64}) {
        for (const int channels : {1, 2}) {
            SCOPED_TRACE(std::string(encodingName(encoding)) + ", " + std::to_string(channels) + " channel(s)");
            const std::string path = folder.path("round.wav");
            std::string error;
            ASSERT_TRUE(
                writeAll(createWavWriter(path, {44100, channels, AudioContainer::wav, encoding}, error), signal, error))
                << error;
            const std::unique_ptr<AudioReader> reader = openWavReader(path, error);
            ASSERT_TRUE(reader) << error;
            EXPECT_EQ(reader->format().sampleRate, 44100);
            EXPECT_EQ(reader->format().channels, channels);
            EXPECT_EQ(reader->format().encoding, encoding);
            EXPECT_TRUE(sameBits(readAll(*reader, 333), afterRoundTrip(signal, encoding, channels)));
        }
    }
}

TEST_F(WavFiles, ReadsHandMadeFiles)
{
    checkHandMade(&openWavReader);
}

TEST_F(WavFiles, RefusesDamagedFilesWithTheReason)
{
    // Byte 12 of the payload is the low byte of block align (after tag 2, channels 2, rate 4 and
    // byte rate 4). A value of 3 where 2 * 16 / 8 = 4 is needed is a wrong frame size.
    const Bytes format = chunk("fmt ", formatPayload(1, 2, 48000, 16));
    const Bytes data = chunk("data", pcm16({1, 2}));
    Bytes badAlign = formatPayload(1, 2, 48000, 16);
    badAlign[12] = 3;
    Bytes unknownGuid = extensiblePayload(1, 2, 48000, 16);
    unknownGuid.back() ^= 0xFF;
    const Bytes withFormat = riff({format});
    // 26 bytes are the 12-byte RIFF header, the 8-byte chunk header and 6 of the 16 format bytes.
    const Bytes cutFormat(withFormat.begin(), withFormat.begin() + 26);
    struct Case {
        const char* name;
        Bytes file;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "is not a WAV file"},
        {"only RIFF", {'R', 'I', 'F', 'F'}, "is not a WAV file"},
        {"big-endian RIFX", {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "is not a WAV file"},
        {"no chunks", riff({}), "has no format chunk"},
        {"format cut short", cutFormat, "is truncated in its format chunk"},
        {"small format chunk", riff({chunk("fmt ", Bytes(10, 1)), data}), "has a damaged format chunk"},
        {"no channels", riff({chunk("fmt ", formatPayload(1, 0, 48000, 16)), data}), "has no channels"},
        {"rate 0", riff({chunk("fmt ", formatPayload(1, 2, 0, 16)), data}), "impossible sample rate"},
        {"12-bit", riff({chunk("fmt ", formatPayload(1, 2, 48000, 12)), data}), "does not know"},
        {"ADPCM", riff({chunk("fmt ", formatPayload(2, 2, 48000, 4)), data}), "does not know"},
        {"float of 16 bits", riff({chunk("fmt ", formatPayload(3, 2, 48000, 16)), data}), "does not know"},
        {"unknown extensible", riff({chunk("fmt ", unknownGuid), data}), "unknown kind"},
        {"wrong frame size", riff({chunk("fmt ", badAlign), data}), "frame size"},
        {"data first", riff({data, format}), "before its format chunk"},
        {"no data", riff({format}), "has no audio data"},
        {"absurd chunk before the format", riff({chunk("junk", {1, 2}, 0xFFFFFFF0), format, data}),
         "has no format chunk"},
        {"absurd format size", riff({chunk("fmt ", formatPayload(1, 2, 48000, 16), 0xFFFFFFF0), data}),
         "is truncated in its format chunk"},
    };
    for (const Case& c : cases) {
        const std::string path = file(c.file);
        std::string error;
        EXPECT_EQ(openWavReader(path, error), nullptr) << c.name;
        // The message must begin with the quoted path and a space. rfind from position 0 tests
        // exactly that prefix.
        EXPECT_EQ(error.rfind("'" + path + "' ", 0), 0u) << c.name << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

// The data chunk's size against what the file holds: a size beyond the file's end is a
// cut file, except the size of a writer that streamed and never knew its length.
TEST_F(WavFiles, DeclaredFramesTellACutFile)
{
    struct Case {
        const char* name;
        Bytes file;
        std::int64_t frames;
        std::int64_t declared;
    };
    const Bytes format = chunk("fmt ", formatPayload(1, 2, 48000, 16));
    const Bytes twoFrames = pcm16({1, 2, 3, 4});
    // Frames are 4 bytes here. A declared 16 bytes means 4 frames, but only 8 bytes (2 frames) are
    // present. Ten bytes hold 2 whole frames and half of a third. The open size reports the frames
    // that are present. A size of 8 ignores the extra samples that follow.
    const Case cases[] = {
        {"whole", riff({format, chunk("data", twoFrames)}), 2, 2},
        {"cut at a frame", riff({format, chunk("data", twoFrames, 16)}), 2, 4},
        {"cut inside a frame", riff({format, chunk("data", pcm16({1, 2, 3, 4, 5}), 16)}), 2, 4},
        {"length left open", riff({format, chunk("data", twoFrames, 0xFFFFFFFF)}), 2, 2},
        {"chunk shorter than the file", riff({format, chunk("data", pcm16({1, 2, 3, 4, 5, 6}), 8)}), 2, 2},
    };
    for (const Case& c : cases) {
        const std::string path = file(c.file);
        // Both openers must report the same counts for each file.
        for (const auto open : {&openWavReader, &AudioReader::open}) {
            std::string error;
            const std::unique_ptr<AudioReader> reader = open(path, error);
            ASSERT_TRUE(reader) << c.name << ": " << error;
            EXPECT_EQ(reader->frames(), c.frames) << c.name;
            EXPECT_EQ(reader->declaredFrames(), c.declared) << c.name;
        }
    }
}

// Every prefix of a file, read by both back ends: refused with a message naming the
// file, or read up to the frames it claims.
TEST_F(WavFiles, TruncatedFilesNeverCrash)
{
    // 76 bytes in all: 12 of header, 12 for LIST with its pad, 24 for fmt and 28 for data. That
    // makes five stereo frames, so no prefix may claim more.
    const Bytes whole = riff({chunk("LIST", {1, 2, 3}), chunk("fmt ", formatPayload(1, 2, 48000, 16)),
                              chunk("data", pcm16({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}))});
    for (std::size_t size = 0; size <= whole.size(); ++size) {
        // Each prefix, from 0 bytes to the whole file, gets its own file.
        const std::string path = file(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
        for (const auto open : {&openWavReader, &AudioReader::open}) {
            std::string error;
            const std::unique_ptr<AudioReader> reader = open(path, error);
            if (!reader) {
                EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << size << " bytes: " << error;
                continue;
            }
            EXPECT_LE(reader->frames(), 5) << size << " bytes";
            // A reader that opens must actually deliver every frame it reports.
            EXPECT_EQ(static_cast<std::int64_t>(readAll(*reader).left.size()), reader->frames()) << size << " bytes";
        }
    }
}

TEST_F(WavFiles, WritesWavOnly)
{
    std::string error;
    // Another container is refused with null, and the error must name it.
    EXPECT_EQ(createWavWriter(folder.path("x.flac"), {48000, 2, AudioContainer::flac, SampleEncoding::pcm16}, error),
              nullptr);
    EXPECT_NE(error.find("flac"), std::string::npos) << error;
}

class WavAgainstLibsndfile : public WavFiles {
protected:
    void SetUp() override
    {
        // GTEST_SKIP inside SetUp skips the test body too.
        if (!kHasSndfile)
            GTEST_SKIP() << "this build has no libsndfile to compare with";
    }
};

TEST_F(WavAgainstLibsndfile, EachReadsWhatTheOtherWrites)
{
    // In one direction our writer's file is read by AudioReader::open. In the other,
    // AudioWriter::create's file is read by openWavReader. Both must equal the same afterRoundTrip
    // result.
    const Stereo signal = testSignal(5000);
    for (const SampleEncoding encoding : {SampleEncoding::pcm16, SampleEncoding::pcm24, SampleEncoding::pcm32,
                                          SampleEncoding::float32, SampleEncoding::float64}) {
        SCOPED_TRACE(encodingName(encoding));
        const AudioFormat format{48000, 2, AudioContainer::wav, encoding};
        const Stereo expected = afterRoundTrip(signal, encoding, 2);
        std::string error;

        const std::string ours = folder.path("ours.wav");
        ASSERT_TRUE(writeAll(createWavWriter(ours, format, error), signal, error)) << error;
        const std::unique_ptr<AudioReader> sndfileReader = AudioReader::open(ours, error);
        ASSERT_TRUE(sndfileReader) << error;
        EXPECT_EQ(sndfileReader->format().encoding, encoding);
        EXPECT_TRUE(sameBits(readAll(*sndfileReader), expected));

        const std::string theirs = folder.path("theirs.wav");
        ASSERT_TRUE(writeAll(AudioWriter::create(theirs, format, error), signal, error)) << error;
        const std::unique_ptr<AudioReader> wavReader = openWavReader(theirs, error);
        ASSERT_TRUE(wavReader) << error;
        EXPECT_EQ(wavReader->format().encoding, encoding);
        EXPECT_TRUE(sameBits(readAll(*wavReader), expected));
    }
}

TEST_F(WavAgainstLibsndfile, AgreeOnManyChannels)
{
    // Six channels exercise the wider layout in both directions, for one integer and one float
    // encoding.
    const auto signal = testChannels(6, 3000);
    for (const SampleEncoding encoding : {SampleEncoding::pcm24, SampleEncoding::float64}) {
        SCOPED_TRACE(encodingName(encoding));
        const AudioFormat format{44100, 6, AudioContainer::wav, encoding};
        const auto expected = afterRoundTrip(signal, encoding);
        std::string error;

        const std::string ours = folder.path("ours.wav");
        ASSERT_TRUE(writeAllChannels(createWavWriter(ours, format, error), signal, error)) << error;
        const std::unique_ptr<AudioReader> sndfileReader = AudioReader::open(ours, error);
        ASSERT_TRUE(sndfileReader) << error;
        EXPECT_TRUE(sameBits(readAllChannels(*sndfileReader, 1000), expected));

        const std::string theirs = folder.path("theirs.wav");
        ASSERT_TRUE(writeAllChannels(AudioWriter::create(theirs, format, error), signal, error)) << error;
        const std::unique_ptr<AudioReader> wavReader = openWavReader(theirs, error);
        ASSERT_TRUE(wavReader) << error;
        EXPECT_TRUE(sameBits(readAllChannels(*wavReader, 1000), expected));
    }
}

TEST_F(WavAgainstLibsndfile, LibsndfileReadsTheHandMadeFilesAlike)
{
    // The same hand-made files and expectations, read through AudioReader::open.
    checkHandMade(&AudioReader::open);
}

}  // namespace
