// Tick times of a Standard MIDI File to seconds, by the header's division: ticks per
// quarter note follow the tempo changes (120 bpm until the first), SMPTE ticks per
// frame run at the file's frame rate and take no tempo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class MidiTempoMap {
public:
    // False with the reason for a division of 0 ticks or of a frame rate other than
    // 24, 25, 29.97 (written -29) and 30 frames a second.
    bool setDivision(std::uint32_t division, std::string& reason);

    // Tempo changes in time order; one at the tick of the last replaces it.
    void change(std::uint64_t ticks, std::uint32_t microsecondsPerQuarter);

    double seconds(std::uint64_t ticks) const;

private:
    struct Segment {
        std::uint64_t ticks;
        double seconds;
        std::uint32_t microsecondsPerQuarter;
    };

    double ticksPerQuarter_ = 480.0;
    double smpteTicksPerSecond_ = 0.0;  // 0 with ticks per quarter note
    std::vector<Segment> segments_{{0, 0.0, 500000}};
};
