#include "HostedPlugin.h"

#include "FxError.h"

#include "host/EffectOpcodes.h"
#include "host/ERect.h"
#include "host/HostOpcodes.h"
#include "platform/ProcessInfo.h"
#include "platform/SharedLibrary.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

using EntryFunction = AEffect*(VST_CALL*)(audioMasterCallback);

// Requests made while the entry runs come before the record exists.
thread_local HostedPlugin* starting = nullptr;

constexpr std::size_t kTextBytes = 512;

}  // namespace

HostedPlugin::HostedPlugin(const std::string& path) : path_(path)
{
    library_ = std::make_unique<SharedLibrary>(path);
    if (!library_->isLoaded())
        throw failure("cannot load '" + path + "': " + library_->error());
    // Linux hosts look for VSTPluginMain first; main is the name everywhere.
    auto entry = reinterpret_cast<EntryFunction>(library_->symbol("VSTPluginMain"));
    if (!entry)
        entry = reinterpret_cast<EntryFunction>(library_->symbol("main"));
    if (!entry)
        throw failure("'" + path + "' is not a VST 2 plug-in (it exports no main)");
    starting = this;
    effect_ = entry(&HostedPlugin::callback);
    starting = nullptr;
    if (!effect_)
        throw failure("the plug-in in '" + path + "' refused to start (its main answered null)");
    if (effect_->magic != kEffectMagic)
        throw failure("'" + path + "' answered a record that is no VST 2 effect");
    effect_->user = this;
}

HostedPlugin::~HostedPlugin()
{
    if (!effect_)
        return;
    if (resumed_)
        suspend();
    dispatch(effClose);
    effect_ = nullptr;
}

void HostedPlugin::open(float sampleRate, std::int32_t blockSize)
{
    dispatch(effOpen);
    dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch(effSetBlockSize, 0, blockSize);
}

void HostedPlugin::resume()
{
    dispatch(effMainsChanged, 0, 1);
    resumed_ = true;
}

void HostedPlugin::suspend()
{
    dispatch(effMainsChanged, 0, 0);
    resumed_ = false;
}

VstIntPtr HostedPlugin::dispatch(std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr, float opt)
{
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

std::string HostedPlugin::text(std::int32_t opcode, std::int32_t index)
{
    char buffer[kTextBytes] = {};
    dispatch(opcode, index, 0, buffer);
    buffer[kTextBytes - 1] = '\0';
    return buffer;
}

std::string HostedPlugin::parameterName(std::int32_t index)
{
    return text(effGetParamName, index);
}

std::string HostedPlugin::parameterLabel(std::int32_t index)
{
    return text(effGetParamLabel, index);
}

std::string HostedPlugin::parameterDisplay(std::int32_t index)
{
    return text(effGetParamDisplay, index);
}

float HostedPlugin::parameter(std::int32_t index)
{
    return effect_->getParameter(effect_, index);
}

void HostedPlugin::setParameter(std::int32_t index, float value)
{
    effect_->setParameter(effect_, index, value);
}

std::int32_t HostedPlugin::currentProgram()
{
    return static_cast<std::int32_t>(dispatch(effGetProgram));
}

void HostedPlugin::selectProgram(std::int32_t program)
{
    dispatch(effSetProgram, 0, program);
}

std::string HostedPlugin::programName(std::int32_t program)
{
    char buffer[kTextBytes] = {};
    if (dispatch(effGetProgramNameIndexed, program, -1, buffer) != 0) {
        buffer[kTextBytes - 1] = '\0';
        return buffer;
    }
    const std::int32_t current = currentProgram();
    if (program == current)
        return text(effGetProgramName);
    selectProgram(program);
    std::string name = text(effGetProgramName);
    selectProgram(current);
    return name;
}

bool HostedPlugin::editorSize(int& width, int& height)
{
    if ((effect_->flags & effFlagsHasEditor) == 0 || !windowSystemAvailable())
        return false;
    ERect* rect = nullptr;
    if (dispatch(effEditGetRect, 0, 0, &rect) == 0 || !rect)
        return false;
    width = rect->right - rect->left;
    height = rect->bottom - rect->top;
    return true;
}

void HostedPlugin::sendEvents(const std::vector<VstMidiEvent>& events)
{
    if (events.empty())
        return;
    // The list is a count, a reserved word and the event pointers, as hosts lay it out.
    const std::size_t bytes = offsetof(VstEvents, events) + (events.size() + 2) * sizeof(VstEvent*);
    eventList_.assign(bytes, 0);
    auto* list = reinterpret_cast<VstEvents*>(eventList_.data());
    list->numEvents = static_cast<std::int32_t>(events.size());
    auto** slots = reinterpret_cast<VstEvent**>(eventList_.data() + offsetof(VstEvents, events));
    for (std::size_t i = 0; i < events.size(); ++i)
        slots[i] = reinterpret_cast<VstEvent*>(const_cast<VstMidiEvent*>(&events[i]));
    dispatch(effProcessEvents, 0, 0, list);
}

void HostedPlugin::process(float** inputs, float** outputs, std::int32_t frames)
{
    if (effect_->flags & effFlagsCanReplacing) {
        effect_->processReplacing(effect_, inputs, outputs, frames);
        return;
    }
    // Plug-ins that only accumulate add to silence.
    for (int channel = 0; channel < 2; ++channel)
        std::memset(outputs[channel], 0, sizeof(float) * static_cast<std::size_t>(frames));
    effect_->process(effect_, inputs, outputs, frames);
}

VstIntPtr VST_CALL HostedPlugin::callback(AEffect* effect, std::int32_t opcode, std::int32_t index, VstIntPtr value,
                                          void* ptr, float opt)
{
    HostedPlugin* host = effect && effect->user ? static_cast<HostedPlugin*>(effect->user) : starting;
    if (!host) {
        // A version query from a plug-in that is not being started by us still deserves an answer.
        return opcode == audioMasterVersion ? kHostVersion : 0;
    }
    return host->answer(opcode, index, value, ptr, opt);
}

VstIntPtr HostedPlugin::answer(std::int32_t opcode, std::int32_t, VstIntPtr, void*, float)
{
    ++calls_[opcode];
    switch (opcode) {
    case audioMasterVersion:
        return kHostVersion;
    case audioMasterGetTime:
        return transport_ ? reinterpret_cast<VstIntPtr>(&transport_->current()) : 0;
    case audioMasterTempoAt:
        return transport_ ? static_cast<VstIntPtr>(std::llround(transport_->bpm() * 10000.0)) : 0;
    case audioMasterWantMidi:
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
        return 1;
    case audioMasterAutomate:
    case audioMasterIdle:
    default:
        return 0;
    }
}

const char* HostedPlugin::hostOpcodeName(std::int32_t opcode)
{
    switch (opcode) {
    case audioMasterAutomate: return "audioMasterAutomate";
    case audioMasterVersion: return "audioMasterVersion";
    case audioMasterCurrentId: return "audioMasterCurrentId";
    case audioMasterIdle: return "audioMasterIdle";
    case audioMasterPinConnected: return "audioMasterPinConnected";
    case audioMasterWantMidi: return "audioMasterWantMidi";
    case audioMasterGetTime: return "audioMasterGetTime";
    case audioMasterProcessEvents: return "audioMasterProcessEvents";
    case audioMasterTempoAt: return "audioMasterTempoAt";
    case audioMasterGetNumAutomatableParameters: return "audioMasterGetNumAutomatableParameters";
    case audioMasterGetParameterQuantization: return "audioMasterGetParameterQuantization";
    case audioMasterIOChanged: return "audioMasterIOChanged";
    case audioMasterNeedIdle: return "audioMasterNeedIdle";
    case audioMasterSizeWindow: return "audioMasterSizeWindow";
    case audioMasterGetSampleRate: return "audioMasterGetSampleRate";
    case audioMasterGetBlockSize: return "audioMasterGetBlockSize";
    case audioMasterGetInputLatency: return "audioMasterGetInputLatency";
    case audioMasterGetOutputLatency: return "audioMasterGetOutputLatency";
    case audioMasterGetCurrentProcessLevel: return "audioMasterGetCurrentProcessLevel";
    case audioMasterGetAutomationState: return "audioMasterGetAutomationState";
    case audioMasterGetVendorString: return "audioMasterGetVendorString";
    case audioMasterGetProductString: return "audioMasterGetProductString";
    case audioMasterGetVendorVersion: return "audioMasterGetVendorVersion";
    case audioMasterVendorSpecific: return "audioMasterVendorSpecific";
    case audioMasterCanDo: return "audioMasterCanDo";
    case audioMasterGetLanguage: return "audioMasterGetLanguage";
    case audioMasterGetDirectory: return "audioMasterGetDirectory";
    case audioMasterUpdateDisplay: return "audioMasterUpdateDisplay";
    case audioMasterBeginEdit: return "audioMasterBeginEdit";
    case audioMasterEndEdit: return "audioMasterEndEdit";
    default: return "other";
    }
}
