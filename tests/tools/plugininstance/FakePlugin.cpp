/*
 * A fake plug-in whose record's callbacks find the fake through record.object and log what the
 * host does into its fields. entry() hands out the record of whichever fake last called expect(),
 * so expect() must come first. ask() calls the callback entry() stored, so it only works after
 * entry() has run.
 */
#include "FakePlugin.h"

#include "host/EffectOpcodes.h"
#include "host/HostOpcodes.h"

#include <cstring>

namespace {

// Set by expect() and read by entry() without a check.
FakePlugin* expected = nullptr;

FakePlugin& fakeOf(AEffect* effect)
{
    return *static_cast<FakePlugin*>(effect->object);
}

// Every call logs its opcode first. Every opcode, including the text and event requests, answers
// dispatchAnswer.
VstIntPtr VST_CALL dispatcher(AEffect* effect, std::int32_t opcode, std::int32_t, VstIntPtr, void* ptr, float)
{
    FakePlugin& fake = fakeOf(effect);
    fake.opcodes.push_back(opcode);
    if (opcode == effGetParamName || opcode == effGetProgramNameIndexed)
        std::memcpy(ptr, fake.text.data(), fake.text.size());
    if (opcode == effProcessEvents) {
        auto* list = static_cast<VstEvents*>(ptr);
        fake.eventCount = list->numEvents;
        fake.eventSlots.assign(list->events, list->events + list->numEvents + 2);
    }
    return fake.dispatchAnswer;
}

void VST_CALL replacing(AEffect* effect, float**, float**, std::int32_t)
{
    ++fakeOf(effect).replacingCalls;
}

void VST_CALL adding(AEffect* effect, float**, float**, std::int32_t)
{
    ++fakeOf(effect).addingCalls;
}

void VST_CALL setParameter(AEffect*, std::int32_t, float) {}

float VST_CALL getParameter(AEffect*, std::int32_t)
{
    return 0.0f;
}

}  // namespace

FakePlugin::FakePlugin()
{
    record.magic = kEffectMagic;
    record.dispatcher = &dispatcher;
    record.process = &adding;
    record.processReplacing = &replacing;
    record.setParameter = &setParameter;
    record.getParameter = &getParameter;
    record.object = this;
}

AEffect* VST_CALL FakePlugin::entry(audioMasterCallback host)
{
    FakePlugin* fake = expected;
    fake->host = host;
    fake->versionDuringEntry = host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f);
    return &fake->record;
}

void FakePlugin::expect()
{
    expected = this;
}

VstIntPtr FakePlugin::ask(std::int32_t opcode, AEffect* effect) const
{
    return host(effect, opcode, 0, 0, nullptr, 0.0f);
}
