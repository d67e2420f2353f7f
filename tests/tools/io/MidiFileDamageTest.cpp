// Damaged and unreadable MIDI files: each refused with one line that names the file
// and, for damage, the byte offset where it lies; never a crash.
#include "MidiFiles.h"

namespace {

using MidiFileDamage = MidiFiles;

// One damaged file: name labels a failure, file is the bytes written, and message is what must
// follow the quoted path.
struct Damage {
    const char* name;
    Bytes file;
    const char* message;  // after "'path' "
};

// Takes the bytes by value, so the returned copy differs in one byte and song stays whole for the
// other cases.
Bytes withByte(Bytes bytes, std::size_t offset, unsigned char value)
{
    bytes[offset] = value;
    return bytes;
}

// Writes value big-endian over four bytes at offset. For example, 9 at offset 18 writes 00 00 00
// 09 into the track's length field.
Bytes withBe(Bytes bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (24 - 8 * i));
    return bytes;
}

// The header takes bytes 0 to 13, the first track's chunk header 14 to 21: its events
// start at byte 22.
TEST_F(MidiFileDamage, IsRefusedWithWhatAndWhere)
{
    // noteOn is four bytes (a one-byte delta and three data bytes), as is kEndOfTrack. That gives
    // song an eight-byte track body and 30 bytes in all, which is why "track missing" is cut at
    // byte 30.
    const Bytes noteOn = event(0, {0x90, 0x3C, 0x64});
    const Bytes song = midiFile(1, 480, {track({noteOn, kEndOfTrack})});
    // Worked offsets: in "running status after a meta event", noteOn fills 22 to 25 and the meta
    // event 26 to 30, so the data after delta byte 31 is at 32. A second track's chunk header
    // fills 30 to 37, so its events start at 38. 0xE9 is 256 minus 23 and 0xE7 is 256 minus 25,
    // hence those frame rates.
    const Damage cases[] = {
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!'}, "is not a MIDI file"},
        {"empty", {}, "is not a MIDI file"},
        {"truncated header", Bytes(song.begin(), song.begin() + 10), "has a header cut short at byte 10"},
        {"short header", withByte(song, 7, 5), "has a damaged header at byte 4 (a length of 5)"},
        {"huge header length", withBe(song, 4, 0xFFFFFFFF), "has a damaged header at byte 4 (a length of 4294967295)"},
        {"format 2", midiFile(2, 480, {track({kEndOfTrack})}), "is of format 2; only formats 0 and 1 are read"},
        {"no tracks", midiFile(1, 480, {}), "has no tracks"},
        {"no ticks", midiFile(0, 0, {track({kEndOfTrack})}), "counts time in 0 ticks per quarter note"},
        {"SMPTE rate that does not exist", midiFile(0, 0xE928, {track({kEndOfTrack})}),
         "counts time in SMPTE frames of a kind that does not exist (23 frames a second, 40 ticks a frame)"},
        {"no ticks a frame", midiFile(0, 0xE700, {track({kEndOfTrack})}),
         "counts time in SMPTE frames of a kind that does not exist (25 frames a second, 0 ticks a frame)"},
        {"track missing", midiFile(1, 480, {track({noteOn, kEndOfTrack})}, 2),
         "is truncated at byte 30 (1 of 2 tracks complete)"},
        {"chunk length one too long", withBe(song, 18, 9), "is truncated at byte 14 (0 of 1 tracks complete)"},
        {"huge chunk length", withBe(song, 18, 0xFFFFFFFF), "is truncated at byte 14 (0 of 1 tracks complete)"},
        {"chunk header cut short", Bytes(song.begin(), song.begin() + 20),
         "is truncated at byte 14 (0 of 1 tracks complete)"},
        {"five-byte delta time", midiFile(0, 480, {track({Bytes{0x80, 0x80, 0x80, 0x80, 0x00, 0x90, 0x3C, 0x64}})}),
         "has a delta time of more than four bytes in track 1 at byte 22"},
        {"delta time cut short", midiFile(0, 480, {track({noteOn, Bytes{0x81}})}),
         "has an event cut short in track 1 at byte 26"},
        {"delta time without an event", midiFile(0, 480, {track({noteOn, Bytes{0x00}})}),
         "has an event cut short in track 1 at byte 26"},
        {"running status without a status", midiFile(0, 480, {track({event(0, {0x3C, 0x64}), kEndOfTrack})}),
         "has data without a status byte in track 1 at byte 23"},
        {"running status after a meta event",
         midiFile(0, 480, {track({noteOn, event(0, {0xFF, 0x01, 0x01, 0x41}), event(0, {0x3C, 0x00}), kEndOfTrack})}),
         "has data without a status byte in track 1 at byte 32"},
        {"running status from the track before",
         midiFile(1, 480, {track({noteOn, kEndOfTrack}), track({event(0, {0x3C, 0x00}), kEndOfTrack})}),
         "has data without a status byte in track 2 at byte 39"},
        {"status byte where a data byte is due",
         midiFile(0, 480, {track({event(0, {0x90, 0x3C, 0xF8, 0x64}), kEndOfTrack})}),
         "has a status byte where a data byte is due in track 1 at byte 25"},
        {"channel message cut short", midiFile(0, 480, {track({event(0, {0xC0})})}),
         "has a channel message cut short in track 1 at byte 24"},
        {"system common message", midiFile(0, 480, {track({event(0, {0xF1, 0x10}), kEndOfTrack})}),
         "has a system message that MIDI files cannot hold in track 1 at byte 23"},
        {"short tempo", midiFile(0, 480, {track({event(0, {0xFF, 0x51, 0x02, 0x07, 0xA1}), kEndOfTrack})}),
         "has a damaged tempo change in track 1 at byte 23"},
        {"zero tempo", midiFile(0, 480, {track({tempo(0, 0), kEndOfTrack})}),
         "has a damaged tempo change in track 1 at byte 23"},
        {"meta type cut short", midiFile(0, 480, {track({event(0, {0xFF})})}),
         "has a meta event cut short in track 1 at byte 23"},
        {"meta past the track", midiFile(0, 480, {track({event(0, {0xFF, 0x01, 0x10, 0x41})})}),
         "has a meta event cut short in track 1 at byte 23"},
        {"huge meta length", midiFile(0, 480, {track({event(0, {0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0x7F}), kEndOfTrack})}),
         "has a meta event cut short in track 1 at byte 23"},
        {"five-byte meta length",
         midiFile(0, 480, {track({event(0, {0xFF, 0x01, 0x81, 0x80, 0x80, 0x80, 0x00}), kEndOfTrack})}),
         "has a length of more than four bytes in track 1 at byte 23"},
        {"huge system-exclusive length",
         midiFile(0, 480, {track({noteOn, event(0, {0xF0, 0x8F, 0xFF, 0xFF, 0x7F}), kEndOfTrack})}),
         "has a system-exclusive message cut short in track 1 at byte 27"},
        {"no End Of Track", midiFile(0, 480, {track({noteOn})}), "has no End Of Track in track 1 at byte 26"},
        {"no End Of Track in the second track", midiFile(1, 480, {track({noteOn, kEndOfTrack}), track({noteOn})}),
         "has no End Of Track in track 2 at byte 42"},
    };
    for (const Damage& c : cases) {
        // file() numbers each path, so every case gets a fresh file.
        const std::string path = file(c.file);
        std::vector<TimedMidiEvent> events{{1.0, {0x90, 0x01, 0x02}, 3}};
        std::string error;
        EXPECT_FALSE(readMidiFile(path, events, error)) << c.name;
        EXPECT_EQ(error, "'" + path + "' " + c.message) << c.name;
        EXPECT_EQ(events.size(), 1u) << c.name << ": events touched";
    }
}

TEST_F(MidiFileDamage, EveryTruncationIsRefusedWithItsPlace)
{
    const Bytes song = twoTrackSong();
    // Every prefix of the song, from empty to one byte short of whole, must be refused.
    for (std::size_t size = 0; size < song.size(); ++size) {
        const std::string path = file(Bytes(song.begin(), song.begin() + static_cast<std::ptrdiff_t>(size)));
        std::vector<TimedMidiEvent> events;
        std::string error;
        EXPECT_FALSE(readMidiFile(path, events, error)) << size << " bytes";
        // rfind from position 0 returning 0 checks that the message starts with the quoted path.
        EXPECT_EQ(error.rfind("'" + path + "' ", 0), 0u) << size << " bytes: " << error;
        // Only prefixes of four bytes or more must name an offset.
        if (size >= 4) {
            EXPECT_NE(error.find(" at byte "), std::string::npos) << size << " bytes: " << error;
        }
    }
}

// Bytes changed at random: read or refused in one line, never a crash, and what is
// read is sound.
TEST_F(MidiFileDamage, CorruptedBytesNeverCrash)
{
    const Bytes song = twoTrackSong();
    // A fixed seed, so all 400 trials damage the same bytes on every run.
    std::uint32_t state = 1;
    const auto random = [&state](std::uint32_t range) {
        state = state * 1664525u + 1013904223u;
        // Shifting out the low eight bits drops the bits that cycle soonest in this kind of
        // generator.
        return (state >> 8) % range;
    };
    // Values the reader treats specially: bytes with and without the high bit, the
    // system-exclusive and meta status bytes, and the End Of Track and tempo meta types.
    const unsigned char nasty[] = {0x00, 0x7F, 0x80, 0xF0, 0xF7, 0xFF, 0x2F, 0x51};
    for (int trial = 0; trial < 400; ++trial) {
        Bytes bytes = song;
        // One to three bytes are changed per trial, and the same position may be hit twice.
        for (std::uint32_t n = 1 + random(3); n > 0; --n) {
            const std::uint32_t position = random(static_cast<std::uint32_t>(bytes.size()));
            bytes[position] = random(2) ? nasty[random(sizeof nasty)] : static_cast<unsigned char>(random(256));
        }
        const std::string path = file(bytes);
        std::vector<TimedMidiEvent> events;
        std::string error;
        // A refusal must be one line that starts with the quoted path.
        if (!readMidiFile(path, events, error)) {
            EXPECT_EQ(error.rfind("'" + path + "' ", 0), 0u) << "trial " << trial << ": " << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << "trial " << trial << ": " << error;
            continue;
        }
        // An accepted file yields only channel messages: status 0x80 to 0xEF, two or three bytes,
        // data bytes below 0x80, and times that never go backwards.
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_TRUE(events[i].size == 2 || events[i].size == 3) << "trial " << trial;
            EXPECT_GE(events[i].bytes[0], 0x80) << "trial " << trial;
            EXPECT_LT(events[i].bytes[0], 0xF0) << "trial " << trial;
            for (int b = 1; b < events[i].size; ++b)
                EXPECT_LT(events[i].bytes[b], 0x80) << "trial " << trial;
            if (i > 0) {
                EXPECT_GE(events[i].seconds, events[i - 1].seconds) << "trial " << trial;
            }
        }
    }
}

}  // namespace
