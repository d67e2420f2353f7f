// One MIDI message from the host's event list, as the plug-ins read it: the status
// without its channel, and the two data bytes held to 7 bits. A data byte of 0x80 or
// more is no valid MIDI; dropping its top bit keeps every value it sets within 0..1.
#pragma once

#include "VstEvents.h"

#include <cstdint>

struct MidiMessage {
    std::int32_t status;  // 0x80 note off ... 0xE0 pitch bend
    std::int32_t data1;
    std::int32_t data2;

    static MidiMessage from(const VstMidiEvent& event)
    {
        return {static_cast<unsigned char>(event.midiData[0]) & 0xF0, static_cast<unsigned char>(event.midiData[1]) & 0x7F,
                static_cast<unsigned char>(event.midiData[2]) & 0x7F};
    }
};
