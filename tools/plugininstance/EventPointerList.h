// The event list a host hands with effProcessEvents: a count, a reserved word and one
// pointer per event, followed by two null pointers as hosts lay it out. The events
// themselves stay with the caller. The storage grows to the longest list and is kept,
// so that a list of the same length or shorter allocates nothing.
#pragma once

#include "host/VstEvents.h"

#include <cstddef>
#include <vector>

class EventPointerList {
public:
    // A list of count null pointers, for set() to fill.
    VstEvents* reset(std::size_t count);
    void set(std::size_t slot, VstEvent* event);
    // A list pointing at count MIDI events lying one after another.
    VstEvents* point(const VstMidiEvent* events, std::size_t count);
    VstEvents* list() { return reinterpret_cast<VstEvents*>(bytes_.data()); }

private:
    VstEvent** slots();

    std::vector<unsigned char> bytes_;
};
