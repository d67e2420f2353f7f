// Event lists that are valid in their pointers and hostile in their contents: MIDI
// events with any status and data bytes, sysex events with dumps of any length, events
// of unknown types, byte sizes right, truncated or oversized, delta frames inside the
// block, before it, past it or anywhere. The count always matches the pointers (a null
// pointer within the count is a host bug no host makes), and every pointer, sysex dumps
// included, points at memory that holds what the event claims (an oversized byte size
// reads other events' memory, never beyond the storage). The storage is made once and
// never moves, so a plug-in that keeps the last list until the next block finds it there.
#pragma once

#include "EventPointerList.h"
#include "ValidationRandom.h"

#include "host/VstEvents.h"

#include <cstddef>
#include <vector>

// A system-exclusive event as hosts lay it out.
struct VstMidiSysexEvent {
    std::int32_t type;  // kVstSysExType
    std::int32_t byteSize;
    std::int32_t deltaFrames;
    std::int32_t flags;
    std::int32_t dumpBytes;
    VstIntPtr resvd1;
    char* sysexDump;
    VstIntPtr resvd2;
};

class HostileEvents {
public:
    static constexpr int kMaxEvents = 1000;

    HostileEvents();
    HostileEvents(const HostileEvents&) = delete;
    HostileEvents& operator=(const HostileEvents&) = delete;

    // A list of count events (0 to kMaxEvents) for a block of blockFrames frames.
    VstEvents* make(ValidationRandom& random, int count, int blockFrames);
    // A list of 256 MIDI events, one of each status byte, with random data bytes.
    VstEvents* everyStatus(ValidationRandom& random, int blockFrames);
    // Events in the last list.
    int count() const { return count_; }

private:
    static constexpr std::size_t kSlotBytes = 64;
    // Past the last slot, so that an oversized byte size stays within the storage.
    static constexpr std::size_t kTailBytes = 65536;
    static constexpr std::size_t kDumpBytes = 1 << 16;

    unsigned char* slot(int index) { return slots_.data() + static_cast<std::size_t>(index) * kSlotBytes; }
    void midiEvent(ValidationRandom& random, int index, int blockFrames, int status);
    void sysexEvent(ValidationRandom& random, int index, int blockFrames);
    void unknownEvent(ValidationRandom& random, int index, int blockFrames);
    std::int32_t byteSize(ValidationRandom& random, std::int32_t right);
    std::int32_t deltaFrames(ValidationRandom& random, int blockFrames);

    std::vector<unsigned char> slots_;
    std::vector<char> dumps_;
    EventPointerList list_;
    int count_ = 0;
};
