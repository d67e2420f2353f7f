// A format-0 Standard MIDI File for the fxhost tests, at 480 ticks per quarter note and
// 120 bpm until the events change the tempo.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// trackEvents: delta times and events as they stand in the file; End Of Track is added.
inline void writeMidiFile(const std::string& path, const std::vector<unsigned char>& trackEvents)
{
    std::vector<unsigned char> bytes = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    std::vector<unsigned char> track = trackEvents;
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
    const auto length = static_cast<std::uint32_t>(track.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<unsigned char>(length >> shift));
    bytes.insert(bytes.end(), track.begin(), track.end());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}
