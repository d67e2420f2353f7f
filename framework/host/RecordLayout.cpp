// Compile-time checks that the host-interface records have the byte layout hosts expect.
#include "AEffect.h"
#include "ERect.h"
#include "VstEvents.h"
#include "VstKeyCode.h"
#include "VstTimeInfo.h"

#include <cstddef>

// Floats and doubles must have these widths for the record offsets below to hold.
static_assert(sizeof(float) == 4 && sizeof(double) == 8, "32-bit float and 64-bit double");
// dispatch passes its value argument and its answer as VstIntPtr, which must be able to hold a
// pointer.
static_assert(sizeof(VstIntPtr) == sizeof(void*), "value arguments are pointer-sized");

#if defined(__i386__) || defined(_M_IX86)
// Each pointer field takes 4 bytes here, which puts dispatcher at 4 through getParameter at 16,
// and numPrograms at 20.
static_assert(sizeof(void*) == 4, "32-bit target");
static_assert(sizeof(AEffect) == 144, "AEffect is 144 bytes");
static_assert(offsetof(AEffect, magic) == 0);
static_assert(offsetof(AEffect, dispatcher) == 4);
static_assert(offsetof(AEffect, process) == 8);
static_assert(offsetof(AEffect, setParameter) == 12);
static_assert(offsetof(AEffect, getParameter) == 16);
static_assert(offsetof(AEffect, numPrograms) == 20);
static_assert(offsetof(AEffect, numParams) == 24);
static_assert(offsetof(AEffect, numInputs) == 28);
static_assert(offsetof(AEffect, numOutputs) == 32);
static_assert(offsetof(AEffect, flags) == 36);
static_assert(offsetof(AEffect, resvd1) == 40);
static_assert(offsetof(AEffect, resvd2) == 44);
static_assert(offsetof(AEffect, initialDelay) == 48);
static_assert(offsetof(AEffect, realQualities) == 52);
static_assert(offsetof(AEffect, offQualities) == 56);
static_assert(offsetof(AEffect, ioRatio) == 60);
static_assert(offsetof(AEffect, object) == 64);
static_assert(offsetof(AEffect, user) == 68);
static_assert(offsetof(AEffect, uniqueID) == 72);
static_assert(offsetof(AEffect, version) == 76);
static_assert(offsetof(AEffect, processReplacing) == 80);
static_assert(offsetof(AEffect, future) == 84);
// The event list begins two pointer widths into the record: 8 bytes here and 16 on 64-bit.
static_assert(offsetof(VstEvents, events) == 8);
#elif defined(__x86_64__) || defined(_M_X64)
static_assert(sizeof(void*) == 8, "64-bit target");
// With 8-byte pointers, magic is at 0, dispatcher at 8, process at 16, setParameter at 24 and
// getParameter at 32, so numPrograms lands at 40 and the four 32-bit counts bring flags to 56.
static_assert(offsetof(AEffect, dispatcher) == 8);
static_assert(offsetof(AEffect, getParameter) == 32);
static_assert(offsetof(AEffect, numPrograms) == 40);
static_assert(offsetof(AEffect, flags) == 56);
// resvd1 and resvd2 sit 8 bytes apart, so they are pointer-sized, just as on 32-bit where they sit
// 4 apart.
static_assert(offsetof(AEffect, resvd1) == 64);
static_assert(offsetof(AEffect, resvd2) == 72);
static_assert(offsetof(AEffect, initialDelay) == 80);
static_assert(offsetof(AEffect, ioRatio) == 92);
// object, user and processReplacing all fall on 8-byte boundaries.
static_assert(offsetof(AEffect, object) == 96);
static_assert(offsetof(AEffect, user) == 104);
static_assert(offsetof(AEffect, uniqueID) == 112);
static_assert(offsetof(AEffect, version) == 116);
static_assert(offsetof(AEffect, processReplacing) == 120);
static_assert(offsetof(AEffect, future) == 128);
static_assert(sizeof(AEffect) == 192);
static_assert(offsetof(VstEvents, events) == 16);
#else
#error "unsupported target"
#endif

// Records without pointers keep their offsets on every target.
static_assert(offsetof(VstTimeInfo, ppqPos) == 24);
// flags at 84 fills the last 4 of the record's 88 bytes.
static_assert(offsetof(VstTimeInfo, barStartPos) == 40);
static_assert(offsetof(VstTimeInfo, timeSigNumerator) == 64);
static_assert(offsetof(VstTimeInfo, flags) == 84);
static_assert(sizeof(VstTimeInfo) == 88);

// A MIDI event is the same 32 bytes as the generic VstEvent, so when ParameterEffect casts an
// event of type kVstMidiType and reads midiData at 24, the read stays inside the record.
static_assert(offsetof(VstMidiEvent, type) == 0);
static_assert(offsetof(VstMidiEvent, deltaFrames) == 8);
static_assert(offsetof(VstMidiEvent, midiData) == 24);
static_assert(sizeof(VstMidiEvent) == 32);
static_assert(sizeof(VstEvent) == 32);
static_assert(offsetof(VstEvents, numEvents) == 0);

// character is a 32-bit field at 0; virt and modifier are single bytes at 4 and 5, and the record
// is padded to 8 bytes.
static_assert(offsetof(VstKeyCode, character) == 0);
static_assert(offsetof(VstKeyCode, virt) == 4);
static_assert(offsetof(VstKeyCode, modifier) == 5);
static_assert(sizeof(VstKeyCode) == 8);

// Four 16-bit fields in the order top, left, bottom, right, with top first rather than left.
static_assert(offsetof(ERect, top) == 0);
static_assert(offsetof(ERect, left) == 2);
static_assert(offsetof(ERect, bottom) == 4);
static_assert(offsetof(ERect, right) == 6);
static_assert(sizeof(ERect) == 8);

// The first character, V (0x56), must land in the top byte whatever the target's byte order.
static_assert(fourCharCode("VstP") == 0x56737450, "first character in the most significant byte");
