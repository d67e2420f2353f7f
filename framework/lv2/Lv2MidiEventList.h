// The MIDI events of one stretch of a run, as the effect takes them: a fixed list of
// channel messages with their frame offsets, filled and handed over without allocation.
#pragma once

#include "host/VstEvents.h"

#include <cstddef>
#include <cstdint>

class Lv2MidiEventList {
public:
    static constexpr std::int32_t kCapacity = 512;

    Lv2MidiEventList();

    void clear() { list_.head.numEvents = 0; }
    // Adds a channel message of one to three bytes at the frame offset; other messages
    // (system messages, running status, longer data) and those beyond the capacity are
    // dropped. False when the message was dropped.
    bool add(std::int32_t frame, const std::uint8_t* bytes, std::uint32_t size);
    std::int32_t count() const { return list_.head.numEvents; }
    VstEvents* events() { return &list_.head; }

private:
    // The host record with room for kCapacity pointers after its head.
    struct List {
        VstEvents head;
        VstEvent* more[kCapacity - 2];
    };
    List list_{};
    VstMidiEvent midi_[kCapacity] = {};
};
