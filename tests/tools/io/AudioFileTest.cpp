// Audio files through the build's own back end (libsndfile, or the WAV code where the
// build has no libsndfile): round trips, conversions, and messages for bad paths.
#include "AudioSignals.h"
#include "TestFiles.h"

#include "io/AudioFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

namespace {

// All five encodings. WAV and AIFF take each of them; FLAC takes only pcm16 and pcm24, because
// create refuses float32 and pcm32 for FLAC.
constexpr SampleEncoding kEncodings[] = {SampleEncoding::pcm16, SampleEncoding::pcm24, SampleEncoding::pcm32,
                                         SampleEncoding::float32, SampleEncoding::float64};

// Each test writes its files into its own TempFolder, named through folder.path().
class AudioFiles : public ::testing::Test {
protected:
    // Writes the signal in the format, reads it back and checks format and samples.
    void roundTrip(AudioContainer container, SampleEncoding encoding, int channels, int rate)
    {
        SCOPED_TRACE(std::string(containerName(container)) + ", " + encodingName(encoding) + ", " +
                     std::to_string(channels) + " channel(s)");
        // Each call within a test reuses this name, so each write replaces the file from the
        // previous format.
        const std::string path = folder.path(std::string("round.") + containerName(container));
        const Stereo signal = testSignal(10000);
        std::string error;
        // An ASSERT inside this helper returns only from roundTrip, so the caller's loop goes on
        // to the next format.
        ASSERT_TRUE(writeAll(AudioWriter::create(path, {rate, channels, container, encoding}, error), signal, error))
            << error;

        const std::unique_ptr<AudioReader> reader = AudioReader::open(path, error);
        ASSERT_TRUE(reader) << error;
        const AudioFormat format = reader->format();
        EXPECT_EQ(format.sampleRate, rate);
        EXPECT_EQ(format.channels, channels);
        EXPECT_EQ(format.container, container);
        EXPECT_EQ(format.encoding, encoding);
        EXPECT_EQ(reader->frames(), 10000);
        // Compared bit for bit: PCM must turn -0 into +0, while float encodings must keep -0 and
        // the 1e-40 denormal exactly.
        EXPECT_TRUE(sameBits(readAll(*reader), afterRoundTrip(signal, encoding, channels)));
    }

    TempFolder folder;
};

TEST_F(AudioFiles, WavRoundTripsEveryEncoding)
{
    for (const SampleEncoding encoding : kEncodings) {
        roundTrip(AudioContainer::wav, encoding, 2, 48000);
        roundTrip(AudioContainer::wav, encoding, 1, 44100);
    }
}

TEST_F(AudioFiles, FlacRoundTripsIntegers)
{
    // Without libsndfile only WAV exists, so the FLAC and AIFF tests skip.
    if (!kHasSndfile)
        GTEST_SKIP() << "FLAC needs libsndfile, which this build does not have";
    for (const SampleEncoding encoding : {SampleEncoding::pcm16, SampleEncoding::pcm24}) {
        roundTrip(AudioContainer::flac, encoding, 2, 96000);
        roundTrip(AudioContainer::flac, encoding, 1, 22050);
    }
}

TEST_F(AudioFiles, AiffRoundTripsEveryEncoding)
{
    if (!kHasSndfile)
        GTEST_SKIP() << "AIFF needs libsndfile, which this build does not have";
    for (const SampleEncoding encoding : kEncodings) {
        roundTrip(AudioContainer::aiff, encoding, 2, 48000);
        roundTrip(AudioContainer::aiff, encoding, 1, 8000);
    }
}

// Reference points of the integer conversion, with the clipping of values at and beyond
// full scale and of non-finite ones.
TEST_F(AudioFiles, PcmRoundsToNearestAndClips)
{
    // One 16-bit level. 0.75 steps becomes level 1 and 1000.4 becomes 1000. 1.0 would be level
    // 32768, which clips to 32767. -1.0 is level -32768, which fits exactly.
    const float step16 = 1.0f / 32768.0f;
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        float in, pcm16;
    };
    // Each row is an input and its hand-worked 16-bit result. NaN reads back as 0, and infinities
    // clip like any value beyond full scale.
    const Case cases[] = {
        {0.25f * step16, 0.0f},
        {0.75f * step16, step16},
        {-0.75f * step16, -step16},
        {1000.4f * step16, 1000 * step16},
        {1.0f, 32767 * step16},
        {2.0f, 32767 * step16},
        {-1.0f, -1.0f},
        {-3.0f, -1.0f},
        {infinity, 32767 * step16},
        {-infinity, -1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    Stereo signal;
    for (const Case& c : cases) {
        signal.left.push_back(c.in);
        // The right channel carries each input negated, so every case is checked in both signs; a
        // negated NaN is still NaN and must still read back as 0.
        signal.right.push_back(-c.in);
    }
    // Only PCM encodings, because floats come back unchanged and have nothing to round or clip.
    for (const SampleEncoding encoding : {SampleEncoding::pcm16, SampleEncoding::pcm24, SampleEncoding::pcm32}) {
        SCOPED_TRACE(encodingName(encoding));
        const std::string path = folder.path("clip.wav");
        std::string error;
        ASSERT_TRUE(
            writeAll(AudioWriter::create(path, {48000, 2, AudioContainer::wav, encoding}, error), signal, error))
            << error;
        const std::unique_ptr<AudioReader> reader = AudioReader::open(path, error);
        ASSERT_TRUE(reader) << error;
        const Stereo back = readAll(*reader);
        ASSERT_EQ(back.left.size(), std::size(cases));
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            // The model gives the expected value for each width. For example, 0.25 × step16 rounds
            // to 0 in 16 bits but is exact in 24 and 32 bits.
            EXPECT_EQ(back.left[i], afterRoundTrip(cases[i].in, encoding)) << "input " << cases[i].in;
            EXPECT_EQ(back.right[i], afterRoundTrip(-cases[i].in, encoding)) << "input " << -cases[i].in;
        }
        // The 16-bit column checks the model itself against hand-computed numbers, not just the
        // file against the model.
        if (encoding == SampleEncoding::pcm16) {
            for (std::size_t i = 0; i < std::size(cases); ++i)
                EXPECT_EQ(back.left[i], cases[i].pcm16) << "input " << cases[i].in;
        }
    }
}

// One read of everything and reads of any other size give the same frames.
TEST_F(AudioFiles, BlockSizeDoesNotChangeTheFrames)
{
    const std::string path = folder.path("blocks.wav");
    const Stereo signal = testSignal(9000);
    std::string error;
    ASSERT_TRUE(writeAll(AudioWriter::create(path, {48000, 2, AudioContainer::wav, SampleEncoding::pcm24}, error),
                         signal, error))
        << error;
    const std::unique_ptr<AudioReader> whole = AudioReader::open(path, error);
    ASSERT_TRUE(whole) << error;
    // A block of 9000 reads the whole file at once and serves as the reference.
    const Stereo reference = readAll(*whole, 9000);
    ASSERT_EQ(reference.left.size(), 9000u);
    // Block sizes of 1 and 7 leave a short last read (9000 = 1285 × 7 + 5); 4096 and 4097 fall
    // either side of the default block; 100000 gets everything in one short read. Each size opens
    // a fresh reader, because readAll reads to the end.
    for (const std::size_t block : {1u, 7u, 4096u, 4097u, 100000u}) {
        const std::unique_ptr<AudioReader> reader = AudioReader::open(path, error);
        ASSERT_TRUE(reader) << error;
        EXPECT_TRUE(sameBits(readAll(*reader, block), reference)) << "blocks of " << block;
    }
}

// Every channel comes back in its place, whether read all together or some skipped.
TEST_F(AudioFiles, RoundTripsAnyChannelCount)
{
    struct Case {
        AudioContainer container;
        int channels;
        SampleEncoding encoding;
    };
    // 1024 is WAV's largest count and 8 is FLAC's; one more channel is refused in
    // ImpossibleFormatsAreRefused.
    const Case cases[] = {
        {AudioContainer::wav, 3, SampleEncoding::pcm16},     {AudioContainer::wav, 6, SampleEncoding::pcm24},
        {AudioContainer::wav, 64, SampleEncoding::float32},  {AudioContainer::wav, 1024, SampleEncoding::pcm16},
        {AudioContainer::flac, 3, SampleEncoding::pcm16},    {AudioContainer::flac, 8, SampleEncoding::pcm24},
        {AudioContainer::aiff, 6, SampleEncoding::float32},  {AudioContainer::aiff, 64, SampleEncoding::pcm24},
    };
    for (const Case& c : cases) {
        // Without libsndfile, the FLAC and AIFF rows are skipped without any message.
        if (c.container != AudioContainer::wav && !kHasSndfile)
            continue;
        SCOPED_TRACE(std::string(containerName(c.container)) + ", " + std::to_string(c.channels) + " channels, " +
                     encodingName(c.encoding));
        const std::string path = folder.path(std::string("many.") + containerName(c.container));
        // Each channel is the same source shifted by 37 × c frames, taken modulo 1000. For
        // example, channel index 30 starts at source frame 110, so a misplaced channel differs.
        const auto signal = testChannels(c.channels, 1000);
        std::string error;
        ASSERT_TRUE(writeAllChannels(AudioWriter::create(path, {48000, c.channels, c.container, c.encoding}, error),
                                     signal, error))
            << error;
        const auto expected = afterRoundTrip(signal, c.encoding);

        std::unique_ptr<AudioReader> reader = AudioReader::open(path, error);
        ASSERT_TRUE(reader) << error;
        EXPECT_EQ(reader->format().channels, c.channels);
        EXPECT_EQ(reader->frames(), 1000);
        // 333-frame blocks give three full reads and one read of a single frame.
        EXPECT_TRUE(sameBits(readAllChannels(*reader, 333), expected));

        // A fresh reader, so the masked read starts again from the first frame.
        reader = AudioReader::open(path, error);
        ASSERT_TRUE(reader) << error;
        // Wants only the odd indices (the 2nd, 4th, … channels). The others get a null pointer and
        // must come back empty, not filled.
        std::vector<bool> odd(static_cast<std::size_t>(c.channels));
        for (std::size_t i = 0; i < odd.size(); ++i)
            odd[i] = i % 2 == 1;
        // Reads blocks of 400 frames: 400, 400, then 200.
        const auto some = readAllChannels(*reader, 400, odd);
        for (std::size_t i = 0; i < odd.size(); ++i) {
            if (odd[i])
                EXPECT_TRUE(sameBits(some[i], expected[i])) << "channel " << i + 1;
            else
                EXPECT_TRUE(some[i].empty()) << "channel " << i + 1;
        }
    }
}

// A file cut short reads as far as it goes, and tells how long its header said it is.
TEST_F(AudioFiles, CutFilesTellTheFramesTheirHeaderPromises)
{
    // 1000 stereo pcm16 frames. After cutting, frames() must count what is actually present, while
    // declaredFrames() still reports the header's count.
    for (const AudioContainer container : {AudioContainer::wav, AudioContainer::aiff}) {
        if (container != AudioContainer::wav && !kHasSndfile)
            continue;
        SCOPED_TRACE(containerName(container));
        const std::string path = folder.path(std::string("cut.") + containerName(container));
        std::string error;
        ASSERT_TRUE(writeAll(AudioWriter::create(path, {48000, 2, container, SampleEncoding::pcm16}, error),
                             testSignal(1000), error))
            << error;
        // 100 frames of 2 x 2 bytes.
        std::filesystem::resize_file(path, std::filesystem::file_size(path) - 400);
        const std::unique_ptr<AudioReader> reader = AudioReader::open(path, error);
        ASSERT_TRUE(reader) << error;
        // 1000 − 100 removed frames = 900, which is also how many frames the read returns.
        EXPECT_EQ(reader->frames(), 900);
        EXPECT_EQ(reader->declaredFrames(), 1000);
        EXPECT_EQ(readAll(*reader).left.size(), 900u);
    }
}

TEST_F(AudioFiles, MonoWriterTakesTheLeftChannelOnly)
{
    const std::string path = folder.path("mono.wav");
    const Stereo signal = testSignal(100);
    std::string error;
    std::unique_ptr<AudioWriter> writer =
        AudioWriter::create(path, {44100, 1, AudioContainer::wav, SampleEncoding::float32}, error);
    ASSERT_TRUE(writer) << error;
    // With one channel, the writer reads only the left pointer, so null is passed for the right.
    ASSERT_TRUE(writer->write(signal.left.data(), nullptr, 100));
    ASSERT_TRUE(writer->close(error)) << error;
    const std::unique_ptr<AudioReader> reader = AudioReader::open(path, error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->format().channels, 1);
    EXPECT_TRUE(sameBits(readAll(*reader), Stereo{signal.left, signal.left}));
}

// The writer is dropped without close(). A reader still finding all 500 frames shows that the
// destructor finished the file's header.
TEST_F(AudioFiles, WriterClosedByItsDestructorLeavesACompleteFile)
{
    const std::string path = folder.path("dropped.wav");
    const Stereo signal = testSignal(500);
    std::string error;
    {
        std::unique_ptr<AudioWriter> writer =
            AudioWriter::create(path, {48000, 2, AudioContainer::wav, SampleEncoding::pcm16}, error);
        ASSERT_TRUE(writer) << error;
        // The inner scope ends the writer's life before the reader opens the file.
        ASSERT_TRUE(writer->write(signal.left.data(), signal.right.data(), 500));
    }
    const std::unique_ptr<AudioReader> reader = AudioReader::open(path, error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->frames(), 500);
}

TEST_F(AudioFiles, WritesAfterCloseFailAndCloseAnswersAgain)
{
    std::string error;
    std::unique_ptr<AudioWriter> writer =
        AudioWriter::create(folder.path("closed.wav"), {48000, 2, AudioContainer::wav, SampleEncoding::pcm16}, error);
    ASSERT_TRUE(writer) << error;
    const float sample = 0.5f;
    ASSERT_TRUE(writer->write(&sample, &sample, 1));
    ASSERT_TRUE(writer->close(error)) << error;
    // A write after close fails; a second close still succeeds and puts no message in error.
    EXPECT_FALSE(writer->write(&sample, &sample, 1));
    EXPECT_TRUE(writer->close(error));
    EXPECT_EQ(error, "");
}

TEST_F(AudioFiles, MissingFileGivesTheSystemsReason)
{
    const std::string path = folder.path("absent.wav");
    std::string error;
    EXPECT_EQ(AudioReader::open(path, error), nullptr);
    // rfind at position 0 is a prefix test: the message starts with "cannot open '<path>': ", and
    // the next check requires a non-empty reason after it.
    EXPECT_EQ(error.rfind("cannot open '" + path + "': ", 0), 0u) << error;
    EXPECT_GT(error.size(), ("cannot open '" + path + "': ").size()) << error;
}

TEST_F(AudioFiles, TextFileIsNotAudio)
{
    const std::string path = folder.path("notes.txt");
    // 200 bytes of 'x'. The refusal must name the path in quotes and fit on one line.
    writeBytes(path, Bytes(200, 'x'));
    std::string error;
    EXPECT_EQ(AudioReader::open(path, error), nullptr);
    EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST_F(AudioFiles, UnwritablePathGivesTheSystemsReason)
{
    const std::string path = folder.path("no/such/folder/out.wav");
    std::string error;
    EXPECT_EQ(AudioWriter::create(path, {48000, 2, AudioContainer::wav, SampleEncoding::pcm16}, error), nullptr);
    // Writing into a folder that does not exist must give the "cannot create" prefix with the
    // path.
    EXPECT_EQ(error.rfind("cannot create '" + path + "': ", 0), 0u) << error;
}

TEST_F(AudioFiles, ImpossibleFormatsAreRefused)
{
    struct Case {
        const char* name;
        AudioFormat format;
    };
    // The cases are rate 0, float or 32-bit integer in FLAC, zero or negative channels, 1025 WAV
    // channels and 9 FLAC channels. create refuses these instead of picking what encodingFor
    // would, and each message names the path.
    for (const Case& c : {Case{"rate.wav", {0, 2, AudioContainer::wav, SampleEncoding::pcm16}},
                          Case{"float.flac", {48000, 2, AudioContainer::flac, SampleEncoding::float32}},
                          Case{"int32.flac", {48000, 2, AudioContainer::flac, SampleEncoding::pcm32}},
                          Case{"none.wav", {48000, 0, AudioContainer::wav, SampleEncoding::pcm16}},
                          Case{"negative.wav", {48000, -2, AudioContainer::wav, SampleEncoding::pcm16}},
                          Case{"crowded.wav", {48000, 1025, AudioContainer::wav, SampleEncoding::pcm16}},
                          Case{"nine.flac", {48000, 9, AudioContainer::flac, SampleEncoding::pcm16}}}) {
        const std::string path = folder.path(c.name);
        std::string error;
        EXPECT_EQ(AudioWriter::create(path, c.format, error), nullptr) << c.name;
        EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << error;
    }
}

TEST_F(AudioFiles, ContainersOutsideTheBuildAreRefusedByName)
{
    // Runs only in builds without libsndfile, where FLAC and AIFF must be refused with a message
    // that names them.
    if (kHasSndfile)
        GTEST_SKIP() << "this build reads and writes FLAC and AIFF through libsndfile";
    std::string error;
    EXPECT_EQ(
        AudioWriter::create(folder.path("x.flac"), {48000, 2, AudioContainer::flac, SampleEncoding::pcm16}, error),
        nullptr);
    EXPECT_NE(error.find("FLAC files need a build with libsndfile"), std::string::npos) << error;
    EXPECT_EQ(
        AudioWriter::create(folder.path("x.aiff"), {48000, 2, AudioContainer::aiff, SampleEncoding::pcm16}, error),
        nullptr);
    EXPECT_NE(error.find("AIFF files need a build with libsndfile"), std::string::npos) << error;

    // Known by their first bytes, whatever the name says.
    const std::string flac = folder.path("disguised.wav");
    // A file that starts with the FLAC marker: the reader goes by these bytes rather than the .wav
    // name, and the whole message must match exactly.
    writeBytes(flac, Bytes{'f', 'L', 'a', 'C', 0, 0, 0, 34});
    EXPECT_EQ(AudioReader::open(flac, error), nullptr);
    EXPECT_EQ(error, "cannot read '" + flac + "': FLAC files need a build with libsndfile");
}

}  // namespace
