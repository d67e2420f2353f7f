/*
 * Keeps a VstEvents record with room for kCapacity event pointers. Each pointer is aimed once, in
 * the constructor, at its own VstMidiEvent, so add only fills the next event and raises the count,
 * and clear only resets the count.
 */
#include "Lv2MidiEventList.h"

#include <cstring>

Lv2MidiEventList::Lv2MidiEventList()
{
    // The head's two-pointer array runs on into more, so events[2] and later land in more.
    static_assert(offsetof(List, more) == offsetof(VstEvents, events) + 2 * sizeof(VstEvent*),
                  "the pointers after the head continue its array");
    VstEvent** slots = list_.head.events;
    for (std::int32_t index = 0; index < kCapacity; ++index)
        slots[index] = reinterpret_cast<VstEvent*>(&midi_[index]);
}

bool Lv2MidiEventList::add(std::int32_t frame, const std::uint8_t* bytes, std::uint32_t size)
{
    // Only status bytes 0x80 to 0xEF, the channel messages, are taken. A data byte first or a
    // system status is refused.
    if (!bytes || size == 0 || size > 3 || bytes[0] < 0x80 || bytes[0] >= 0xF0)
        return false;
    std::int32_t& count = list_.head.numEvents;
    if (count >= kCapacity)
        return false;
    VstMidiEvent& event = midi_[count];
    event = VstMidiEvent{};
    event.type = kVstMidiType;
    event.byteSize = static_cast<std::int32_t>(sizeof(VstMidiEvent));
    event.deltaFrames = frame;
    std::memcpy(event.midiData, bytes, size);
    ++count;
    return true;
}
