// MIDI events and the host's event list, built in one line:
//   EventList events{midi::controlChange(7, 127), midi::programChange(1)};
#pragma once

#include "EventPointerList.h"

#include "host/VstEvents.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace midi {

VstMidiEvent message(std::uint8_t status, std::uint8_t data1, std::uint8_t data2, std::int32_t deltaFrames = 0);
inline VstMidiEvent controlChange(int controller, int value, int channel = 0)
{
    return message(static_cast<std::uint8_t>(0xB0 | channel), static_cast<std::uint8_t>(controller),
                   static_cast<std::uint8_t>(value));
}
inline VstMidiEvent programChange(int program, int channel = 0)
{
    return message(static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(program), 0);
}
inline VstMidiEvent noteOn(int note, int velocity, int channel = 0)
{
    return message(static_cast<std::uint8_t>(0x90 | channel), static_cast<std::uint8_t>(note),
                   static_cast<std::uint8_t>(velocity));
}
inline VstMidiEvent noteOff(int note, int channel = 0)
{
    return message(static_cast<std::uint8_t>(0x80 | channel), static_cast<std::uint8_t>(note), 0);
}
inline VstMidiEvent pitchBend(int value14, int channel = 0)
{
    return message(static_cast<std::uint8_t>(0xE0 | channel), static_cast<std::uint8_t>(value14 & 0x7F),
                   static_cast<std::uint8_t>((value14 >> 7) & 0x7F));
}

}  // namespace midi

// Owns the events and the host-format list that points at them.
class EventList {
public:
    EventList(std::initializer_list<VstMidiEvent> events);
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;

    // Adds an event that is not a MIDI event (for example a system-exclusive one).
    void addOther(std::int32_t type);
    VstEvents* get();

private:
    std::vector<VstMidiEvent> events_;
    std::vector<VstEvent> others_;
    EventPointerList list_;
};
