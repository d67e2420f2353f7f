// A plug-in made of a record and a few functions, linked into the test in place of a
// library. It keeps what the host did to it and the callback its entry was given.
#pragma once

#include "host/AEffect.h"
#include "host/VstEvents.h"

#include <cstdint>
#include <string>
#include <vector>

struct FakePlugin {
    FakePlugin();

    // The entry: answers the record of the fake set by expect(), after asking the
    // host's version as plug-ins do while their entry runs.
    static AEffect* VST_CALL entry(audioMasterCallback host);
    // The next entry() answers this fake.
    void expect();
    // A request to the host as the plug-in makes it.
    VstIntPtr ask(std::int32_t opcode, AEffect* effect) const;

    AEffect record{};
    audioMasterCallback host = nullptr;
    VstIntPtr versionDuringEntry = 0;
    // Dispatched opcodes, in order.
    std::vector<std::int32_t> opcodes;
    // Copied into text requests without a terminating zero.
    std::string text;
    VstIntPtr dispatchAnswer = 0;
    // What the last effProcessEvents list held: its count and its pointers, with the two after.
    std::int32_t eventCount = -1;
    std::vector<VstEvent*> eventSlots;
    int replacingCalls = 0;
    int addingCalls = 0;
};
