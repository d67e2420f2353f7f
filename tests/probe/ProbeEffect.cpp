/*
 * Implements the probe effect: a stereo gain on parameter 0, parameters held as atomics, and
 * callbacks that count opens, closes, suspends and resumes. Text, chunk and vendor requests get
 * fixed answers, or answers derived from their input, so a test can check how the dispatcher
 * routes each request. Tests read the counters through vendorCall, which first copies in the
 * editor's close and idle counts. The editor sends its readings back through report, which
 * forwards them to the host as audioMasterVendorSpecific.
 */
#include "ProbeEffect.h"

#include "ProbeEditor.h"

#include "host/HostOpcodes.h"
#include "host/ModuleState.h"
#include "host/ValueText.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Holds one name per parameter. It is indexed only after copyParameterName has checked the range.
const char* const kNames[ProbeEffect::kParameters] = {"Gain", "Mix", "Tone"};

}  // namespace

ProbeEffect::ProbeEffect(audioMasterCallback host, bool editorAvailable)
    : EffectExtended(host, kPrograms, kParameters)
{
    assignUniqueId(kUniqueId);
    assignInputCount(2);
    assignOutputCount(2);
    declareMono(true);
    declareReplacing(true);
    // The gain starts at 1.0, so processing passes audio through unchanged by default; the other
    // parameters start at 0 from the array's value-initialisation.
    parameters_[0].store(1.0f, std::memory_order_relaxed);
    // With nothrow, new yields null on failure instead of throwing. A refused editor and a failed
    // allocation both set outOfMemory. The editor is not stored here, because its own constructor
    // installs it into the effect.
    if (!editorAvailable || !new (std::nothrow) ProbeEditor(this))
        outOfMemory = true;
}

void ProbeEffect::report(EditorReport what, std::int32_t index, float value)
{
    callHost(audioMasterVendorSpecific, what, index, nullptr, value);
}

void ProbeEffect::setParameterValue(std::int32_t index, float value)
{
    // Out-of-range indices are ignored without error.
    if (index >= 0 && index < kParameters)
        parameters_[index].store(value, std::memory_order_relaxed);
}

float ProbeEffect::parameterValue(std::int32_t index)
{
    // Out-of-range indices read as 0.
    return index >= 0 && index < kParameters ? parameters_[index].load(std::memory_order_relaxed) : 0.0f;
}

void ProbeEffect::processAdding(float** inputs, float** outputs, std::int32_t frames)
{
    // The gain is read once per block, so a change made during a block applies from the next
    // block. This version adds into the outputs, while processOverwriting replaces them. Both
    // expect two input and two output channels.
    const float gain = parameters_[0].load(std::memory_order_relaxed);
    for (std::int32_t i = 0; i < frames; ++i) {
        const float left = inputs[0][i] * gain;
        const float right = inputs[1][i] * gain;
        outputs[0][i] += left;
        outputs[1][i] += right;
    }
}

void ProbeEffect::processOverwriting(float** inputs, float** outputs, std::int32_t frames)
{
    const float gain = parameters_[0].load(std::memory_order_relaxed);
    for (std::int32_t i = 0; i < frames; ++i) {
        const float left = inputs[0][i] * gain;
        const float right = inputs[1][i] * gain;
        outputs[0][i] = left;
        outputs[1][i] = right;
    }
}

void ProbeEffect::onOpen()
{
    ++counters_[opens];
}

void ProbeEffect::onClose()
{
    ++counters_[closes];
}

void ProbeEffect::onSuspend()
{
    ++counters_[suspends];
}

void ProbeEffect::onResume()
{
    ++counters_[resumes];
}

void ProbeEffect::copyProgramName(char* text)
{
    // Output is limited to 24 bytes including the terminator; program 0 shows as "Probe 1".
    std::snprintf(text, 24, "Probe %d", static_cast<int>(currentProgram()) + 1);
}

void ProbeEffect::copyParameterName(std::int32_t index, char* text)
{
    if (index >= 0 && index < kParameters)
        valuetext::copyText(text, kNames[index], 9);
}

void ProbeEffect::copyParameterLabel(std::int32_t index, char* text)
{
    // Only parameter 0 has a label, and for any other index the buffer is left untouched.
    if (index == 0)
        valuetext::copyText(text, "dB", 9);
}

void ProbeEffect::copyParameterDisplay(std::int32_t index, char* text)
{
    // Parameter 0 is shown in decibels and the others as plain numbers. An out-of-range index
    // leaves the text untouched.
    if (index == 0)
        formatDecibels(parameterValue(0), text);
    else if (index > 0 && index < kParameters)
        formatFloat(parameterValue(index), text);
}

float ProbeEffect::vuLevel()
{
    return 0.5f;
}

std::int32_t ProbeEffect::saveChunk(void** data, bool isPreset)
{
    *data = chunk_;
    return isPreset ? 2 : 1;
}

std::int32_t ProbeEffect::loadChunk(void*, std::int32_t byteSize, bool isPreset)
{
    // For example, 10 bytes for a preset answers 21, and 10 bytes for a bank answers 20.
    return byteSize * 2 + (isPreset ? 1 : 0);
}

VstIntPtr ProbeEffect::vendorCall(std::int32_t a, VstIntPtr b, void*, float)
{
    // Here a is the request's index and b its value.
    if (a == moduleInstanceSet)
        return moduleInstance != nullptr ? 1 : 0;
    // Any other index, or a counter outside 0 to counterCount-1, answers 0.
    if (a != counter || b < 0 || b >= counterCount)
        return 0;
    // The editor counts are refreshed before the read, so they are current. Without an editor they
    // keep their last copied values, which are 0 if no editor was ever seen.
    if (auto* editor = static_cast<ProbeEditor*>(editorObject())) {
        counters_[editorCloses] = editor->closes;
        counters_[editorIdles] = editor->idles;
    }
    return counters_[b];
}

bool ProbeEffect::effectNameText(char* text)
{
    valuetext::copyText(text, "Probe", 24);
    return true;
}

bool ProbeEffect::vendorText(char* text)
{
    valuetext::copyText(text, "Vorlakware", 24);
    return true;
}

bool ProbeEffect::productText(char* text)
{
    valuetext::copyText(text, "Probe", 24);
    return true;
}

std::int32_t ProbeEffect::vendorVersionNumber()
{
    return 100;
}

std::int32_t ProbeEffect::answerCanDo(char*)
{
    // Every canDo query answers -1.
    return -1;
}
