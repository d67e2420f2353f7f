/*
 * Wraps a PluginInstance with fxhost's side of the VST 2 conversation. Construction loads a
 * library or takes a linked entry, starts the effect and checks its magic. open then sends open,
 * sample rate and block size, and resume and suspend switch processing on and off; the destructor
 * suspends a resumed plug-in before closing it. Requests the plug-in sends back arrive at respond,
 * which counts each one and answers from the stored sample rate, block size and optional
 * transport. process picks replacing or adding processing from the effect's flags.
 */
#include "HostedPlugin.h"

#include "FxError.h"
#include "PluginBuffers.h"

#include "host/EffectOpcodes.h"
#include "host/ERect.h"
#include "host/HostOpcodes.h"
#include "platform/ProcessInfo.h"
#include "platform/SharedLibrary.h"

#include <cmath>
#include <cstddef>

HostedPlugin::HostedPlugin(const std::string& path) : path_(path)
{
    // A library that cannot load is reported with the loader's own reason.
    if (!plugin_.load(path))
        throw failure("cannot load '" + path + "': " + plugin_.library()->error());
    // Linux hosts look for VSTPluginMain first; main is the name everywhere.
    PluginInstance::EntryFunction entry = plugin_.entryPoint("VSTPluginMain");
    // Falls back to main only when VSTPluginMain is not exported.
    if (!entry)
        entry = plugin_.entryPoint("main");
    if (!entry)
        throw failure("'" + path + "' is not a VST 2 plug-in (it exports no main)");
    start(entry);
}

HostedPlugin::HostedPlugin(const std::string& name, PluginInstance::EntryFunction entry) : path_(name)
{
    // A linked plug-in skips the library lookup but is started and checked the same way.
    start(entry);
}

void HostedPlugin::start(PluginInstance::EntryFunction entry)
{
    AEffect* effect = plugin_.start(entry);
    if (!effect)
        throw failure("the plug-in in '" + path_ + "' refused to start (its main answered null)");
    // The record is abandoned rather than closed before throwing. Because the constructor throws,
    // ~HostedPlugin does not run for this object.
    if (effect->magic != kEffectMagic) {
        plugin_.abandon();
        throw failure("'" + path_ + "' answered a record that is no VST 2 effect");
    }
}

HostedPlugin::~HostedPlugin()
{
    // Without an effect there is nothing to suspend or close.
    if (!plugin_.effect())
        return;
    // A plug-in that is still resumed is suspended before it is closed.
    if (resumed_)
        suspend();
    plugin_.close();
}

void HostedPlugin::open(float sampleRate, std::int32_t blockSize)
{
    sampleRate_ = sampleRate;
    blockSize_ = blockSize;
    // The rate and block size are stored first so that respond can answer the plug-in's own
    // queries about them. The sample rate travels as dispatch's float argument.
    plugin_.dispatch(effOpen);
    plugin_.dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
    plugin_.dispatch(effSetBlockSize, 0, blockSize);
}

void HostedPlugin::resume()
{
    // A value of 1 turns processing on, and resumed_ lets the destructor undo it.
    plugin_.dispatch(effMainsChanged, 0, 1);
    resumed_ = true;
}

void HostedPlugin::suspend()
{
    plugin_.dispatch(effMainsChanged, 0, 0);
    resumed_ = false;
}

std::string HostedPlugin::programName(std::int32_t program)
{
    VstIntPtr indexed = 0;
    // Asks by index first. A nonzero result, given back through indexed, means the plug-in
    // answered.
    std::string name = plugin_.text(effGetProgramNameIndexed, program, -1, &indexed);
    if (indexed != 0)
        return name;
    // Otherwise the current program's name is read directly, or the wanted program is selected,
    // read, and the current one selected again, so the plug-in ends on the program it had.
    const std::int32_t current = plugin_.currentProgram();
    if (program == current)
        return plugin_.text(effGetProgramName);
    plugin_.selectProgram(program);
    name = plugin_.text(effGetProgramName);
    plugin_.selectProgram(current);
    return name;
}

bool HostedPlugin::editorSize(int& width, int& height)
{
    // Without the editor flag or a window system, the plug-in is not asked at all.
    if ((record().flags & effFlagsHasEditor) == 0 || !windowSystemAvailable())
        return false;
    ERect* rect = nullptr;
    // The plug-in writes a pointer to its rectangle into rect. A zero answer or a null pointer
    // means it gave none.
    if (plugin_.dispatch(effEditGetRect, 0, 0, &rect) == 0 || !rect)
        return false;
    width = rect->right - rect->left;
    height = rect->bottom - rect->top;
    return true;
}

void HostedPlugin::sendEvents(const std::vector<VstMidiEvent>& events)
{
    // An empty list sends nothing to the plug-in.
    if (!events.empty())
        plugin_.sendEvents(events.data(), events.size());
}

void HostedPlugin::process(PluginBuffers& buffers, std::size_t offset, std::int32_t frames)
{
    // Checked on every call, since the plug-in's declared channel counts are read afresh each
    // time.
    buffers.checkFits(record());
    if (record().flags & effFlagsCanReplacing) {
        plugin_.processReplacing(buffers.inputsFrom(offset), buffers.outputsFrom(offset), frames);
        return;
    }
    // Plug-ins that only accumulate add to silence.
    buffers.clearOutputs(offset, static_cast<std::size_t>(frames));
    plugin_.processAdding(buffers.inputsFrom(offset), buffers.outputsFrom(offset), frames);
}

VstIntPtr HostedPlugin::respond(const HostCall& call)
{
    // Counted before answering, unknown opcodes included.
    ++calls_[call.opcode];
    switch (call.opcode) {
    case audioMasterVersion:
        return kHostVersion;
    case audioMasterGetTime:
        // Hands the plug-in a pointer into the transport, or 0 when none is set.
        return transport_ ? reinterpret_cast<VstIntPtr>(&transport_->current()) : 0;
    case audioMasterTempoAt:
        // Tempo is answered as bpm times 10000, rounded: 120 bpm gives 1200000.
        return transport_ ? static_cast<VstIntPtr>(std::llround(transport_->bpm() * 10000.0)) : 0;
    case audioMasterGetSampleRate:
        // Rounded to a whole number, so 44100.0 gives 44100. It is 0 before open.
        return static_cast<VstIntPtr>(std::lround(sampleRate_));
    case audioMasterGetBlockSize:
        return blockSize_;
    case audioMasterCanDo:
        // call.ptr carries the capability string.
        return canDo(static_cast<const char*>(call.ptr));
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

// Yes (1) to what fxhost does; 0 to the rest, not -1: plug-ins built on the common base
// class take any answer but 0 for a yes.
VstIntPtr HostedPlugin::canDo(const char* capability) const
{
    // A null capability counts as no.
    if (!capability)
        return 0;
    const std::string asked = capability;
    if (asked == "sendVstEvents" || asked == "sendVstMidiEvent")
        return 1;
    if (asked == "sendVstTimeInfo")
        return transport_ ? 1 : 0;
    return 0;
}

const char* HostedPlugin::hostOpcodeName(std::int32_t opcode)
{
    // Every unlisted opcode shares the name "other".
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
