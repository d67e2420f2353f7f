// The host's event list, passed with effProcessEvents.
#pragma once

#include "AEffect.h"

#include <cstdint>

enum VstEventType : std::int32_t {
    kVstMidiType = 1,
    kVstSysExType = 6,
};

// Common head of every event; the type says which record it is.
struct VstEvent {
    std::int32_t type;
    std::int32_t byteSize;
    std::int32_t deltaFrames;
    std::int32_t flags;
    char data[16];
};

struct VstMidiEvent {
    std::int32_t type;
    std::int32_t byteSize;
    std::int32_t deltaFrames;
    std::int32_t flags;
    std::int32_t noteLength;
    std::int32_t noteOffset;
    char midiData[4];  // status byte, first data byte, second data byte
    char detune;
    char noteOffVelocity;
    char reserved1;
    char reserved2;
};

struct VstEvents {
    std::int32_t numEvents;
    VstIntPtr reserved;
    VstEvent* events[2];  // numEvents pointers in practice
};
