#include "Midi.h"

#include <cstddef>
#include <cstring>

namespace midi {

VstMidiEvent message(std::uint8_t status, std::uint8_t data1, std::uint8_t data2, std::int32_t deltaFrames)
{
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
    const std::size_t count = events_.size() + others_.size();
    const std::size_t bytes = offsetof(VstEvents, events) + (count + 2) * sizeof(VstEvent*);
    list_.reset(new unsigned char[bytes]());
    auto* list = reinterpret_cast<VstEvents*>(list_.get());
    list->numEvents = static_cast<std::int32_t>(count);
    auto** slots = reinterpret_cast<VstEvent**>(list_.get() + offsetof(VstEvents, events));
    std::size_t n = 0;
    for (VstMidiEvent& event : events_)
        slots[n++] = reinterpret_cast<VstEvent*>(&event);
    for (VstEvent& event : others_)
        slots[n++] = &event;
    return list;
}
