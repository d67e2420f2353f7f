// The MIDI file reader on files written here byte by byte: event times through tempo
// changes across tracks, what is left out, and damaged files refused without a crash.
#include "TestFiles.h"

#include "io/MidiFile.h"

#include <gtest/gtest.h>

namespace {

Bytes variableLength(std::uint32_t value)
{
    Bytes groups{static_cast<unsigned char>(value & 0x7F)};
    while ((value >>= 7) != 0)
        groups.insert(groups.begin(), static_cast<unsigned char>(0x80 | (value & 0x7F)));
    return groups;
}

// An event: its delta time, then its bytes as they stand in the file.
Bytes event(std::uint32_t delta, std::initializer_list<unsigned char> bytes)
{
    Bytes out = variableLength(delta);
    out.insert(out.end(), bytes);
    return out;
}

Bytes track(std::initializer_list<Bytes> events)
{
    Bytes body;
    for (const Bytes& e : events)
        body.insert(body.end(), e.begin(), e.end());
    Bytes out;
    appendText(out, "MTrk");
    appendBe(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes midiFile(std::uint32_t format, std::uint32_t division, std::initializer_list<Bytes> tracks,
               std::uint32_t declaredTracks = 0)
{
    Bytes out;
    appendText(out, "MThd");
    appendBe(out, 6, 4);
    appendBe(out, format, 2);
    appendBe(out, declaredTracks != 0 ? declaredTracks : static_cast<std::uint32_t>(tracks.size()), 2);
    appendBe(out, division, 2);
    for (const Bytes& t : tracks)
        out.insert(out.end(), t.begin(), t.end());
    return out;
}

const Bytes kEndOfTrack = event(0, {0xFF, 0x2F, 0x00});

// A meta event too long for a one-byte length.
Bytes longTrackName(std::uint32_t delta)
{
    Bytes out = event(delta, {0xFF, 0x03});
    const Bytes length = variableLength(200);
    out.insert(out.end(), length.begin(), length.end());
    out.insert(out.end(), 200, 'n');
    return out;
}

// Format 1, 480 ticks a quarter note: 120 bpm, then 60 bpm from tick 960 (1 s) on,
// set in the first track and heard in the second.
Bytes twoTrackSong()
{
    return midiFile(
        1, 480,
        {track({event(0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}),        // 500000 us a beat
                event(0, {0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08}),  // 4/4
                event(960, {0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40}),      // 1000000 us a beat
                event(0, {0xB1, 0x01, 0x7F}), kEndOfTrack}),
         track({longTrackName(0), event(0, {0x90, 0x3C, 0x64}), event(0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}),
                event(240, {0xB0, 0x07, 0x64}), event(0, {0x0A, 0x40}),  // running status
                event(480, {0xC0, 0x05}), event(240, {0xE0, 0x00, 0x40}),
                event(0, {0xF0, 0x03, 0x01, 0x02, 0x03}),  // continued in a packet
                event(10, {0xF7, 0x02, 0x04, 0xF7}), event(470, {0xD0, 0x30}), event(0, {0xA1, 0x3C, 0x20}),
                event(240, {0x80, 0x3C, 0x00}), kEndOfTrack})});
}

struct Expected {
    double seconds;
    std::vector<unsigned char> bytes;
};

void expectEvents(const std::vector<TimedMidiEvent>& actual, std::initializer_list<Expected> expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    std::size_t i = 0;
    for (const Expected& e : expected) {
        EXPECT_NEAR(actual[i].seconds, e.seconds, 1e-9) << "event " << i;
        ASSERT_EQ(actual[i].size, static_cast<int>(e.bytes.size())) << "event " << i;
        for (std::size_t b = 0; b < 3; ++b)
            EXPECT_EQ(actual[i].bytes[b], b < e.bytes.size() ? e.bytes[b] : 0) << "event " << i << ", byte " << b;
        ++i;
    }
}

class MidiFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kHasSmf)
            GTEST_SKIP() << "MIDI files need libsmf, which this build does not have";
    }

    std::string file(const Bytes& bytes)
    {
        const std::string path = folder.path("song" + std::to_string(++count_) + ".mid");
        writeBytes(path, bytes);
        return path;
    }

    TempFolder folder;

private:
    int count_ = 0;
};

TEST_F(MidiFiles, TimesEveryChannelMessageByTheTempoMap)
{
    std::vector<TimedMidiEvent> events;
    std::string error;
    ASSERT_TRUE(readMidiFile(file(twoTrackSong()), events, error)) << error;
    expectEvents(events, {{0.0, {0x90, 0x3C, 0x64}},
                          {0.25, {0xB0, 0x07, 0x64}},
                          {0.25, {0xB0, 0x0A, 0x40}},
                          {0.75, {0xC0, 0x05}},
                          {1.0, {0xB1, 0x01, 0x7F}},
                          {1.0, {0xE0, 0x00, 0x40}},
                          {2.0, {0xD0, 0x30}},
                          {2.0, {0xA1, 0x3C, 0x20}},
                          {2.5, {0x80, 0x3C, 0x00}}});
}

TEST_F(MidiFiles, WithoutTempoChangesTimeRunsAt120Bpm)
{
    std::vector<TimedMidiEvent> events;
    std::string error;
    ASSERT_TRUE(readMidiFile(
        file(midiFile(0, 96, {track({event(96, {0x90, 0x40, 0x7F}), event(192, {0x80, 0x40, 0x00}), kEndOfTrack})})),
        events, error))
        << error;
    expectEvents(events, {{0.5, {0x90, 0x40, 0x7F}}, {1.5, {0x80, 0x40, 0x00}}});
}

TEST_F(MidiFiles, MissingFileGivesTheSystemsReason)
{
    const std::string path = folder.path("absent.mid");
    std::vector<TimedMidiEvent> events;
    std::string error;
    EXPECT_FALSE(readMidiFile(path, events, error));
    EXPECT_EQ(error.rfind("cannot open '" + path + "': ", 0), 0u) << error;
}

TEST_F(MidiFiles, DamagedFilesAreRefusedWithTheReason)
{
    const Bytes noteOn = event(0, {0x90, 0x3C, 0x64});
    struct Case {
        const char* name;
        Bytes file;
        const char* reason;
    };
    Bytes shortHeader = midiFile(1, 480, {track({kEndOfTrack})});
    shortHeader[7] = 5;
    const Case cases[] = {
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!'}, "is not a MIDI file"},
        {"empty", {}, "is not a MIDI file"},
        {"short header", shortHeader, "damaged header"},
        {"format 2", midiFile(2, 480, {track({kEndOfTrack})}), "format 2"},
        {"no tracks", midiFile(1, 480, {}), "has no tracks"},
        {"SMPTE time", midiFile(1, 0xE728, {track({kEndOfTrack})}), "SMPTE"},
        {"five-byte delta", midiFile(0, 480, {track({Bytes{0x80, 0x80, 0x80, 0x80, 0x00, 0x90, 0x3C, 0x64}})}),
         "damaged delta time in track 1"},
        {"no status", midiFile(0, 480, {track({event(0, {0x3C, 0x64}), kEndOfTrack})}), "data without a status byte"},
        {"running status after a meta event",
         midiFile(0, 480, {track({noteOn, event(0, {0xFF, 0x01, 0x01, 0x41}), event(0, {0x3C, 0x00}), kEndOfTrack})}),
         "data without a status byte"},
        {"system common message", midiFile(0, 480, {track({event(0, {0xF1, 0x10}), kEndOfTrack})}), "system message"},
        {"short tempo", midiFile(0, 480, {track({event(0, {0xFF, 0x51, 0x02, 0x07, 0xA1}), kEndOfTrack})}),
         "damaged tempo change"},
        {"zero tempo", midiFile(0, 480, {track({event(0, {0xFF, 0x51, 0x03, 0, 0, 0}), kEndOfTrack})}),
         "damaged tempo change"},
        {"status inside a message", midiFile(0, 480, {track({event(0, {0x90, 0x3C, 0xF8, 0x64}), kEndOfTrack})}),
         "channel message cut short"},
        {"meta past the track", midiFile(0, 480, {track({event(0, {0xFF, 0x01, 0x10, 0x41})})}),
         "meta event cut short in track 1"},
        {"missing track", midiFile(1, 480, {track({noteOn, kEndOfTrack})}, 2), "is truncated (1 of 2 tracks"},
    };
    for (const Case& c : cases) {
        const std::string path = file(c.file);
        std::vector<TimedMidiEvent> events;
        std::string error;
        EXPECT_FALSE(readMidiFile(path, events, error)) << c.name;
        EXPECT_EQ(error.rfind("'" + path + "' ", 0), 0u) << c.name << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(MidiFiles, EveryTruncationIsRefused)
{
    const Bytes song = twoTrackSong();
    for (std::size_t size = 0; size < song.size(); ++size) {
        const std::string path = file(Bytes(song.begin(), song.begin() + static_cast<std::ptrdiff_t>(size)));
        std::vector<TimedMidiEvent> events;
        std::string error;
        EXPECT_FALSE(readMidiFile(path, events, error)) << size << " bytes";
        EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << size << " bytes: " << error;
    }
}

// Bytes changed at random: read or refused, never a crash, and what is read is sound.
TEST_F(MidiFiles, CorruptedBytesNeverCrash)
{
    const Bytes song = twoTrackSong();
    std::uint32_t state = 1;
    const auto random = [&state](std::uint32_t range) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    };
    const unsigned char nasty[] = {0x00, 0x7F, 0x80, 0xF0, 0xF7, 0xFF, 0x2F, 0x51};
    for (int trial = 0; trial < 400; ++trial) {
        Bytes bytes = song;
        for (std::uint32_t n = 1 + random(3); n > 0; --n) {
            const std::uint32_t position = random(static_cast<std::uint32_t>(bytes.size()));
            bytes[position] = random(2) ? nasty[random(sizeof nasty)] : static_cast<unsigned char>(random(256));
        }
        const std::string path = file(bytes);
        std::vector<TimedMidiEvent> events;
        std::string error;
        if (!readMidiFile(path, events, error)) {
            EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << "trial " << trial << ": " << error;
            continue;
        }
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_TRUE(events[i].size == 2 || events[i].size == 3) << "trial " << trial;
            EXPECT_GE(events[i].bytes[0], 0x80) << "trial " << trial;
            EXPECT_LT(events[i].bytes[0], 0xF0) << "trial " << trial;
            if (i > 0) {
                EXPECT_GE(events[i].seconds, events[i - 1].seconds) << "trial " << trial;
            }
        }
    }
}

TEST(MidiFilesWithoutLibsmf, AreRefusedByName)
{
    if (kHasSmf)
        GTEST_SKIP() << "this build reads MIDI files through libsmf";
    std::vector<TimedMidiEvent> events;
    std::string error;
    EXPECT_FALSE(readMidiFile("song.mid", events, error));
    EXPECT_EQ(error, "cannot read 'song.mid': MIDI files need a build with libsmf");
}

}  // namespace
