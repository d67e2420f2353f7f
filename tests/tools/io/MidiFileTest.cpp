// The MIDI file reader on files written here byte by byte: event times through tempo
// changes across tracks and in SMPTE time, the merge of the tracks, and what is left
// out. Damaged files: MidiFileDamageTest.cpp.
#include "MidiFiles.h"

namespace {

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

class MidiFileReading : public MidiFiles {
protected:
    std::vector<TimedMidiEvent> read(const Bytes& bytes)
    {
        std::vector<TimedMidiEvent> events;
        std::string error;
        EXPECT_TRUE(readMidiFile(file(bytes), events, error)) << error;
        return events;
    }
};

TEST_F(MidiFileReading, TimesEveryChannelMessageByTheTempoMap)
{
    expectEvents(read(twoTrackSong()), {{0.0, {0x90, 0x3C, 0x64}},
                                        {0.25, {0xB0, 0x07, 0x64}},
                                        {0.25, {0xB0, 0x0A, 0x40}},
                                        {0.75, {0xC0, 0x05}},
                                        {1.0, {0xB1, 0x01, 0x7F}},
                                        {1.0, {0xE0, 0x00, 0x40}},
                                        {2.0, {0xD0, 0x30}},
                                        {2.0, {0xA1, 0x3C, 0x20}},
                                        {2.5, {0x80, 0x3C, 0x00}}});
}

TEST_F(MidiFileReading, WithoutTempoChangesTimeRunsAt120Bpm)
{
    expectEvents(
        read(midiFile(0, 96, {track({event(96, {0x90, 0x40, 0x7F}), event(192, {0x80, 0x40, 0x00}), kEndOfTrack})})),
        {{0.5, {0x90, 0x40, 0x7F}}, {1.5, {0x80, 0x40, 0x00}}});
}

// A note on of velocity 0 is a note off to the plug-in, which tells the two apart
// itself; running status carries on through it.
TEST_F(MidiFileReading, NoteOnsOfVelocityZeroPassAsWritten)
{
    expectEvents(read(midiFile(0, 480,
                               {track({event(0, {0x90, 0x3C, 0x64}), event(480, {0x3C, 0x00}),
                                       event(0, {0x40, 0x50}), event(480, {0x40, 0x00}), kEndOfTrack})})),
                 {{0.0, {0x90, 0x3C, 0x64}},
                  {0.5, {0x90, 0x3C, 0x00}},
                  {0.5, {0x90, 0x40, 0x50}},
                  {1.0, {0x90, 0x40, 0x00}}});
}

// Each track's events in their time among the others, whatever tick a track starts
// at; equal times by track, then file order. Running status does not carry from one
// track to the next, and chunks of unknown kinds are skipped.
TEST_F(MidiFileReading, MergesTheTracksByTime)
{
    expectEvents(read(midiFile(1, 480,
                               {track({event(480, {0x91, 0x01, 0x01}), event(480, {0x02, 0x02}), kEndOfTrack}),
                                chunk("XFIH", {event(0, {0x90, 0x00, 0x00})}),
                                track({event(0, {0x92, 0x03, 0x03}), event(240, {0x04, 0x04}),
                                       event(240, {0x05, 0x05}), event(0, {0x06, 0x06}), kEndOfTrack}),
                                track({event(480, {0x93, 0x07, 0x07}), kEndOfTrack})},
                               3)),
                 {{0.0, {0x92, 0x03, 0x03}},
                  {0.25, {0x92, 0x04, 0x04}},
                  {0.5, {0x91, 0x01, 0x01}},
                  {0.5, {0x92, 0x05, 0x05}},
                  {0.5, {0x92, 0x06, 0x06}},
                  {0.5, {0x93, 0x07, 0x07}},
                  {1.0, {0x91, 0x02, 0x02}}});
}

// Tempo changes count wherever they stand: in a later track they time the earlier
// tracks too, and of two at one tick the later in track order wins.
TEST_F(MidiFileReading, TempoChangesInAnyTrackTimeAllTracks)
{
    expectEvents(read(midiFile(1, 480,
                               {track({event(0, {0x90, 0x01, 0x01}), event(960, {0x90, 0x02, 0x02}),
                                       event(480, {0x90, 0x03, 0x03}), tempo(0, 250000), kEndOfTrack}),
                                track({tempo(480, 1000000), tempo(960, 2000000), kEndOfTrack}),
                                track({tempo(1440, 125000), event(480, {0x90, 0x04, 0x04}), kEndOfTrack})})),
                 // 0.5 s to tick 480, 1 s a beat to 1440, then 0.125 s a beat (the third
                 // track's change at 1440 replaces the two before it there).
                 {{0.0, {0x90, 0x01, 0x01}},
                  {1.5, {0x90, 0x02, 0x02}},
                  {2.5, {0x90, 0x03, 0x03}},
                  {2.625, {0x90, 0x04, 0x04}}});
}

// SMPTE time: the high byte of the division is minus the frame rate (-29 for 29.97
// frames a second), the low byte the ticks a frame; tempo changes have no effect.
TEST_F(MidiFileReading, SmpteDivisionsCountFramesAndNotTempo)
{
    struct Case {
        int framesPerSecond;
        std::uint32_t ticksPerFrame;
        double secondsPerTick;
    };
    const Case cases[] = {
        {24, 40, 1.0 / 960}, {25, 40, 1.0 / 1000}, {29, 100, 1001.0 / 3000000}, {30, 4, 1.0 / 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesPerSecond);
        const std::uint32_t division = static_cast<std::uint32_t>((256 - c.framesPerSecond) << 8) | c.ticksPerFrame;
        expectEvents(read(midiFile(0, division,
                                   {track({tempo(0, 1000000), event(1000, {0x90, 0x01, 0x01}), tempo(0, 300000),
                                           event(3000, {0x80, 0x01, 0x00}), kEndOfTrack})})),
                     {{1000 * c.secondsPerTick, {0x90, 0x01, 0x01}}, {4000 * c.secondsPerTick, {0x80, 0x01, 0x00}}});
    }
}

TEST_F(MidiFileReading, MissingFileGivesTheSystemsReason)
{
    const std::string path = folder.path("absent.mid");
    std::vector<TimedMidiEvent> events;
    std::string error;
    EXPECT_FALSE(readMidiFile(path, events, error));
    EXPECT_EQ(error.rfind("cannot open '" + path + "': ", 0), 0u) << error;
}

}  // namespace
