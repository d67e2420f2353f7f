/*
 * Builds host-format MIDI events and the event list handed to effProcessEvents. EventList keeps
 * MIDI and non-MIDI events in vectors it owns. Each get refills the pointer list with their
 * addresses: MIDI events first, then the others in the order they were added.
 */
#include "Midi.h"

namespace midi {

VstMidiEvent message(std::uint8_t status, std::uint8_t data1, std::uint8_t data2, std::int32_t deltaFrames)
{
    // The event is zeroed, so every field not set below is 0.
    VstMidiEvent event{};
    event.type = kVstMidiType;
    event.byteSize = static_cast<std::int32_t>(sizeof(VstMidiEvent));
    event.deltaFrames = deltaFrames;
    event.midiData[0] = static_cast<char>(status);
    event.midiData[1] = static_cast<char>(data1);
    event.midiData[2] = static_cast<char>(data2);
    return event;
}

}  // namespace midi

EventList::EventList(std::initializer_list<VstMidiEvent> events) : events_(events)
{
    // Reserving room means up to 16 addOther calls do not move existing events, so pointers from
    // an earlier get keep pointing at them until the capacity is exceeded.
    others_.reserve(16);
}

void EventList::addOther(std::int32_t type)
{
    VstEvent event{};
    event.type = type;
    event.byteSize = static_cast<std::int32_t>(sizeof(VstEvent));
    others_.push_back(event);
}

VstEvents* EventList::get()
{
    // The list is rebuilt on every call, so events added since the last get are included. The
    // pointers lead into this object's vectors and are valid only while it lives.
    list_.reset(events_.size() + others_.size());
    std::size_t slot = 0;
    for (VstMidiEvent& event : events_)
        list_.set(slot++, reinterpret_cast<VstEvent*>(&event));
    for (VstEvent& event : others_)
        list_.set(slot++, &event);
    return list_.list();
}
