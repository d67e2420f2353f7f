// Reads one track chunk of a Standard MIDI File and checks every event: the channel
// messages and tempo changes with their times in ticks. Other meta events and
// system-exclusive messages are skipped; they end running status, as the format says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct MidiTrackEvent {
    std::uint64_t ticks;
    unsigned char bytes[3];  // status and data; unused bytes are 0
    int size;                // 2 (program change, channel pressure) or 3
};

struct MidiTempoChange {
    std::uint64_t ticks;
    std::uint32_t microsecondsPerQuarter;
};

struct MidiTrack {
    std::vector<MidiTrackEvent> events;
    std::vector<MidiTempoChange> tempoChanges;
};

class MidiTrackReader {
public:
    // file holds the whole file, the track's events lie in [begin, end).
    MidiTrackReader(const unsigned char* file, std::size_t begin, std::size_t end)
        : file_(file), position_(begin), end_(end)
    {
    }

    // False, with problem() and offset(), for a damaged event or a track that ends
    // without End Of Track. Bytes after End Of Track are not read.
    bool read(MidiTrack& track);

    // "a channel message cut short", for "has ... in track 2".
    const std::string& problem() const { return problem_; }
    // Where in the file the damaged event or byte starts.
    std::size_t offset() const { return offset_; }

private:
    enum class Step { next, end, fail };
    enum class Quantity { read, cutShort, tooLong };

    Step fail(const char* problem, std::size_t offset);
    Quantity variableLength(std::uint32_t& value);
    Step event(MidiTrack& track);
    Step channelMessage(unsigned char status, MidiTrack& track);
    Step metaOrSystemExclusive(unsigned char status, std::size_t start, MidiTrack& track);

    const unsigned char* file_;
    std::size_t position_;
    std::size_t end_;
    std::uint64_t ticks_ = 0;
    unsigned char runningStatus_ = 0;
    std::string problem_;
    std::size_t offset_ = 0;
};
