// Helpers of the MIDI file tests: Standard MIDI Files written byte by byte, a song that
// uses most of the format, and a fixture that keeps the files in a private folder.
#pragma once

#include "TestFiles.h"

#include "io/MidiFile.h"

#include <gtest/gtest.h>

inline Bytes variableLength(std::uint32_t value)
{
    Bytes groups{static_cast<unsigned char>(value & 0x7F)};
    while ((value >>= 7) != 0)
        groups.insert(groups.begin(), static_cast<unsigned char>(0x80 | (value & 0x7F)));
    return groups;
}

// An event: its delta time, then its bytes as they stand in the file.
inline Bytes event(std::uint32_t delta, std::initializer_list<unsigned char> bytes)
{
    Bytes out = variableLength(delta);
    out.insert(out.end(), bytes);
    return out;
}

inline Bytes chunk(const char* type, std::initializer_list<Bytes> events)
{
    Bytes body;
    for (const Bytes& e : events)
        body.insert(body.end(), e.begin(), e.end());
    Bytes out;
    appendText(out, type);
    appendBe(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline Bytes track(std::initializer_list<Bytes> events)
{
    return chunk("MTrk", events);
}

// The header, then the chunks; declaredTracks 0 declares as many as are given.
inline Bytes midiFile(std::uint32_t format, std::uint32_t division, std::initializer_list<Bytes> tracks,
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

inline const Bytes kEndOfTrack = event(0, {0xFF, 0x2F, 0x00});

// A tempo change to the given microseconds a quarter note.
inline Bytes tempo(std::uint32_t delta, std::uint32_t microseconds)
{
    return event(delta, {0xFF, 0x51, 0x03, static_cast<unsigned char>(microseconds >> 16),
                         static_cast<unsigned char>(microseconds >> 8), static_cast<unsigned char>(microseconds)});
}

// A meta event too long for a one-byte length.
inline Bytes longTrackName(std::uint32_t delta)
{
    Bytes out = event(delta, {0xFF, 0x03});
    const Bytes length = variableLength(200);
    out.insert(out.end(), length.begin(), length.end());
    out.insert(out.end(), 200, 'n');
    return out;
}

// Format 1, 480 ticks a quarter note: 120 bpm, then 60 bpm from tick 960 (1 s) on,
// set in the first track and heard in the second.
inline Bytes twoTrackSong()
{
    return midiFile(
        1, 480,
        {track({tempo(0, 500000), event(0, {0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08}),  // 4/4
                tempo(960, 1000000), event(0, {0xB1, 0x01, 0x7F}), kEndOfTrack}),
         track({longTrackName(0), event(0, {0x90, 0x3C, 0x64}), event(0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}),
                event(240, {0xB0, 0x07, 0x64}), event(0, {0x0A, 0x40}),  // running status
                event(480, {0xC0, 0x05}), event(240, {0xE0, 0x00, 0x40}),
                event(0, {0xF0, 0x03, 0x01, 0x02, 0x03}),  // continued in a packet
                event(10, {0xF7, 0x02, 0x04, 0xF7}), event(470, {0xD0, 0x30}), event(0, {0xA1, 0x3C, 0x20}),
                event(240, {0x80, 0x3C, 0x00}), kEndOfTrack})});
}

class MidiFiles : public ::testing::Test {
protected:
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
