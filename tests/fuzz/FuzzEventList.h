// A well-formed event list for effProcessEvents built from the fuzzer's bytes: up to 32
// events, each in a record of its own size, of any type, byte size, frame offset, flags
// and MIDI bytes; system-exclusive ones carry a dump of the input's bytes.
#pragma once

#include "ByteReader.h"

#include "host/VstEvents.h"

#include <cstdint>
#include <memory>
#include <vector>

class FuzzEventList {
public:
    explicit FuzzEventList(ByteReader& input);
    FuzzEventList(const FuzzEventList&) = delete;
    FuzzEventList& operator=(const FuzzEventList&) = delete;

    VstEvents* events() { return reinterpret_cast<VstEvents*>(list_.get()); }

private:
    // A system-exclusive event as hosts lay it out: the dump lives elsewhere.
    struct SysexEvent {
        std::int32_t type;
        std::int32_t byteSize;
        std::int32_t deltaFrames;
        std::int32_t flags;
        std::int32_t dumpBytes;
        VstIntPtr reserved1;
        char* sysexDump;
        VstIntPtr reserved2;
    };

    VstEvent* midiEvent(std::uint8_t kind, ByteReader& input);
    VstEvent* sysexEvent(ByteReader& input);

    std::unique_ptr<unsigned char[]> list_;
    std::vector<std::unique_ptr<VstMidiEvent>> midi_;
    std::vector<std::unique_ptr<SysexEvent>> sysex_;
    std::vector<std::unique_ptr<char[]>> dumps_;
};
