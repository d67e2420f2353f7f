/*
 * Builds the event list from the fuzzer's bytes. The constructor reads a count and allocates one
 * zeroed block that holds the VstEvents header and its pointer slots. It then reads one kind byte
 * per event and passes the rest of the reading to midiEvent or sysexEvent. Each record and each
 * dump is owned by a vector of unique_ptrs, so a pointer placed in a slot stays valid while the
 * list lives, even as the vectors grow.
 */
#include "FuzzEventList.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr std::int32_t kMaxEvents = 32;

}  // namespace

FuzzEventList::FuzzEventList(ByteReader& input)
{
    // The count is 0 to 32: a byte of 200 gives 200 % 33 = 2 events.
    const std::int32_t count = input.byte() % (kMaxEvents + 1);
    // The record declares two slots; the list has count, in the memory allocated past it.
    const std::size_t bytes =
        offsetof(VstEvents, events) + sizeof(VstEvent*) * static_cast<std::size_t>(std::max(count, 2));
    // The trailing () zeroes the block, so the header's other fields and any unused slot read as
    // 0.
    list_.reset(new unsigned char[bytes]());
    events()->numEvents = count;
    VstEvent** slots = events()->events;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t kind = input.byte();
        // The low two bits of kind pick the record: 3 makes a system-exclusive event, 0 a MIDI
        // record whose type comes from the input, and 1 or 2 a MIDI record typed kVstMidiType.
        slots[i] = (kind & 3) == 3 ? sysexEvent(input) : midiEvent(kind, input);
    }
}

VstEvent* FuzzEventList::midiEvent(std::uint8_t kind, ByteReader& input)
{
    auto event = std::make_unique<VstMidiEvent>();
    // Each higher bit of kind chooses a fuzzed or a usual value: 4 the byte size, 8 a full-range
    // frame offset instead of 0 to 255, 16 the flags, 32 the note length and offset, 64 detune and
    // release velocity.
    event->type = (kind & 3) == 0 ? input.integer() : kVstMidiType;
    event->byteSize = (kind & 4) ? input.integer() : static_cast<std::int32_t>(sizeof(VstMidiEvent));
    event->deltaFrames = (kind & 8) ? input.integer() : input.byte();
    event->flags = (kind & 16) ? input.integer() : 0;
    if (kind & 32) {
        event->noteLength = input.integer();
        event->noteOffset = input.integer();
    }
    for (char& b : event->midiData)
        b = static_cast<char>(input.byte());
    if (kind & 64) {
        event->detune = static_cast<char>(input.byte());
        event->noteOffVelocity = static_cast<char>(input.byte());
    }
    midi_.push_back(std::move(event));
    return reinterpret_cast<VstEvent*>(midi_.back().get());
}

VstEvent* FuzzEventList::sysexEvent(ByteReader& input)
{
    auto event = std::make_unique<SysexEvent>();
    event->type = kVstSysExType;
    event->byteSize = sizeof(SysexEvent);
    event->deltaFrames = input.integer();
    std::size_t length = input.byte();
    const std::uint8_t* bytes = input.take(length);
    // At least one byte is allocated, so an empty dump still has an address of its own.
    dumps_.emplace_back(new char[std::max<std::size_t>(length, 1)]);
    std::memcpy(dumps_.back().get(), bytes, length);
    event->dumpBytes = static_cast<std::int32_t>(length);
    event->sysexDump = dumps_.back().get();
    sysex_.push_back(std::move(event));
    return reinterpret_cast<VstEvent*>(sysex_.back().get());
}
