// The channel messages of a Standard MIDI File, timed in seconds, for the command-line
// host to send to an effect. The project's own reader: every build takes MIDI files.
#pragma once

#include <string>
#include <vector>

struct TimedMidiEvent {
    double seconds;          // from the start, by the file's own tempo map (120 bpm until the first change)
    unsigned char bytes[3];  // status and data; unused bytes are 0
    int size;                // 2 (program change, channel pressure) or 3
};

// All note on/off, aftertouch, control change, program change, channel pressure and
// pitch bend messages of all tracks of a format 0 or 1 file, in time order (file order
// among equal times: by track, then within the track); a note on of velocity 0 stays
// one. Meta and system-exclusive events are left out. False with a one-line message
// naming the file, and for a damaged file the byte offset of the damage, and events
// untouched, if it cannot be read or is damaged.
bool readMidiFile(const std::string& path, std::vector<TimedMidiEvent>& events, std::string& error);
