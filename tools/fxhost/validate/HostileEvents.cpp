/*
 * Builds VST event lists in storage made once: a buffer of 64-byte slots plus a tail, and a 64 KiB
 * buffer of random bytes that sysex events point into. make and everyStatus reset the pointer list
 * to the wanted count. For each index they write an event by value into its slot with memcpy and
 * point the list entry at that slot. byteSize and deltaFrames draw the shared fields from the
 * caller's ValidationRandom, so one seed gives the same lists. Slots are never cleared after
 * construction, so bytes past a shorter event keep whatever earlier events left there.
 */
#include "HostileEvents.h"

#include <cstring>
#include <limits>

HostileEvents::HostileEvents()
    : slots_(static_cast<std::size_t>(kMaxEvents) * kSlotBytes + kTailBytes, 0), dumps_(kDumpBytes, 0)
{
    // The pointer list at its largest once: later lists fit in the same storage.
    list_.reset(static_cast<std::size_t>(kMaxEvents) + 256);
    // Dumps are windows onto bytes made once: any byte, the framing bytes among them.
    ValidationRandom bytes(0x5359534558ull);
    for (char& byte : dumps_)
        byte = static_cast<char>(bytes.below(256));
}

std::int32_t HostileEvents::byteSize(ValidationRandom& random, std::int32_t right)
{
    // Draws 4 to 7 of 8 give the right size; one draw in eight each gives 0, -1, a size from 1 to
    // one short, or one from one past to 4096. From the last slot, a 4096-byte size stays within
    // the 65536 tail bytes.
    switch (random.below(8)) {
    case 0: return 0;
    case 1: return static_cast<std::int32_t>(random.between(1, right - 1));
    case 2: return static_cast<std::int32_t>(random.between(right + 1, 4096));
    case 3: return -1;
    default: return right;
    }
}

std::int32_t HostileEvents::deltaFrames(ValidationRandom& random, int blockFrames)
{
    // Six draws in ten land inside the block, 0 to blockFrames - 1, or always 0 for an empty or
    // negative block; the rest give -1, exactly blockFrames, a frame from the block's end up to
    // 100000, or any 32-bit value.
    switch (random.below(10)) {
    case 0: return -1;
    case 1: return blockFrames;
    case 2: return static_cast<std::int32_t>(random.between(blockFrames, 100000));
    case 3: return random.anyInt32();
    default: return blockFrames > 0 ? static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(blockFrames))) : 0;
    }
}

void HostileEvents::midiEvent(ValidationRandom& random, int index, int blockFrames, int status)
{
    VstMidiEvent event{};
    event.type = kVstMidiType;
    event.byteSize = byteSize(random, static_cast<std::int32_t>(sizeof(VstMidiEvent)));
    event.deltaFrames = deltaFrames(random, blockFrames);
    // Four times in five the flags and note fields are 0; otherwise they take any 32-bit value.
    event.flags = random.chance(0.8) ? 0 : random.anyInt32();
    event.noteLength = random.chance(0.8) ? 0 : random.anyInt32();
    event.noteOffset = random.chance(0.8) ? 0 : random.anyInt32();
    // A negative status means a random status byte; everyStatus passes 0 to 255 instead.
    event.midiData[0] = static_cast<char>(status >= 0 ? status : static_cast<int>(random.below(256)));
    // Data bytes are 7 bits in valid MIDI; hostile ones have the top bit too.
    const std::uint32_t dataRange = random.chance(0.7) ? 128 : 256;
    event.midiData[1] = static_cast<char>(random.below(dataRange));
    event.midiData[2] = static_cast<char>(random.below(dataRange));
    event.midiData[3] = static_cast<char>(random.below(256));
    event.detune = static_cast<char>(random.below(256));
    event.noteOffVelocity = static_cast<char>(random.below(256));
    std::memcpy(slot(index), &event, sizeof event);
}

void HostileEvents::sysexEvent(ValidationRandom& random, int index, int blockFrames)
{
    VstMidiSysexEvent event{};
    event.type = kVstSysExType;
    event.byteSize = byteSize(random, static_cast<std::int32_t>(sizeof(VstMidiSysexEvent)));
    event.deltaFrames = deltaFrames(random, blockFrames);
    std::int32_t bytes = 0;
    switch (random.below(6)) {
    case 0: bytes = 0; break;
    case 1: bytes = static_cast<std::int32_t>(random.between(1, 3)); break;
    case 2: bytes = static_cast<std::int32_t>(kDumpBytes); break;
    default: bytes = static_cast<std::int32_t>(random.between(4, 512)); break;
    }
    // Keeps the window inside dumps_: with bytes = 512, start is 0 to 65024 and the last byte is
    // at most 65535; with bytes = kDumpBytes, start can only be 0.
    const std::size_t start = random.below(static_cast<std::uint32_t>(kDumpBytes - static_cast<std::size_t>(bytes) + 1));
    char* dump = dumps_.data() + start;
    // Well framed (F0 ... F7) most of the time; the bytes between are the storage's.
    if (bytes >= 2 && random.chance(0.7)) {
        // These writes stay in dumps_, so later windows over the same bytes can find framing bytes
        // left from here.
        dump[0] = static_cast<char>(0xF0);
        dump[bytes - 1] = static_cast<char>(0xF7);
    }
    event.dumpBytes = bytes;
    event.sysexDump = dump;
    event.flags = random.chance(0.8) ? 0 : random.anyInt32();
    std::memcpy(slot(index), &event, sizeof event);
}

void HostileEvents::unknownEvent(ValidationRandom& random, int index, int blockFrames)
{
    VstEvent event{};
    static constexpr std::int32_t kTypes[] = {0, 2, 3, 4, 5, 7, -1, std::numeric_limits<std::int32_t>::max()};
    event.type = random.chance(0.8) ? random.pick(kTypes) : random.anyInt32();
    // Neither MIDI nor sysex, whatever the draw.
    if (event.type == kVstMidiType || event.type == kVstSysExType)
        event.type = 99;
    event.byteSize = byteSize(random, static_cast<std::int32_t>(sizeof(VstEvent)));
    event.deltaFrames = deltaFrames(random, blockFrames);
    event.flags = random.anyInt32();
    for (char& byte : event.data)
        byte = static_cast<char>(random.below(256));
    std::memcpy(slot(index), &event, sizeof event);
}

VstEvents* HostileEvents::make(ValidationRandom& random, int count, int blockFrames)
{
    // Clamps the count: -3 gives 0 and 1500 gives 1000, and count() then reports the clamped
    // value.
    count_ = count < 0 ? 0 : count > kMaxEvents ? kMaxEvents : count;
    VstEvents* list = list_.reset(static_cast<std::size_t>(count_));
    for (int i = 0; i < count_; ++i) {
        // Seven draws in ten make MIDI, two make sysex, one makes an unknown type.
        const std::uint32_t kind = random.below(10);
        if (kind < 7)
            midiEvent(random, i, blockFrames, -1);
        else if (kind < 9)
            sysexEvent(random, i, blockFrames);
        else
            unknownEvent(random, i, blockFrames);
        list_.set(static_cast<std::size_t>(i), reinterpret_cast<VstEvent*>(slot(i)));
    }
    // The reserved word is the host's: zero, or anything.
    list->reserved = random.chance(0.9) ? 0 : static_cast<VstIntPtr>(random.next());
    return list;
}

VstEvents* HostileEvents::everyStatus(ValidationRandom& random, int blockFrames)
{
    // Indexes 0 to 255 serve both as slot numbers and as the status byte of that slot's event.
    count_ = 256;
    VstEvents* list = list_.reset(256);
    for (int status = 0; status < 256; ++status) {
        midiEvent(random, status, blockFrames, status);
        list_.set(static_cast<std::size_t>(status), reinterpret_cast<VstEvent*>(slot(status)));
    }
    return list;
}
