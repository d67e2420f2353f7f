/*
 * Drives one loaded plug-in effect from the host side. The constructor loads the library and calls
 * begin, which finds the entry, starts the effect and refuses a record with the wrong magic,
 * missing functions or counts out of range, abandoning it before throwing. open, start, resume and
 * suspend send the matching dispatcher opcodes and keep the sample rate, block size and resumed
 * state in members, which respond then uses to answer the plug-in's host calls unless a check's
 * HostAnswers answers first. process picks the replacing or the accumulating call, and each block
 * advances this instance's transport position and a block counter shared by every instance.
 */
#include "TestedPlugin.h"

#include "host/EffectOpcodes.h"
#include "host/HostOpcodes.h"
#include "platform/SharedLibrary.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

// Shared by every instance and only ever counted up, so the increments use relaxed ordering.
std::atomic<std::uint64_t> TestedPlugin::blocks_{0};

namespace {

constexpr double kTempo = 120.0;

// Keeps NaN, zero, negative and absurdly high rates out of the transport and out of
// audioMasterGetSampleRate; checks may set such rates on purpose.
bool sensibleRate(float rate)
{
    return std::isfinite(rate) && rate >= 1.0f && rate <= 10000000.0f;
}

}  // namespace

TestedPlugin::TestedPlugin(const std::string& path) : path_(path)
{
    // A library that does not load throws with the loader's error text, and begin is never
    // reached.
    if (!plugin_.load(path))
        throw PluginStartError("cannot load '" + path + "': " + plugin_.library()->error());
    begin();
}

TestedPlugin::~TestedPlugin()
{
    // With no effect present there is nothing to suspend or close.
    if (!plugin_.effect())
        return;
    // Suspending first means the plug-in sees effStopProcess and mains off before it is closed, in
    // that order.
    if (resumed_)
        suspend();
    plugin_.close();
}

void TestedPlugin::begin()
{
    // VSTPluginMain is tried first and main only when it is absent.
    PluginInstance::EntryFunction entry = plugin_.entryPoint("VSTPluginMain");
    if (!entry)
        entry = plugin_.entryPoint("main");
    if (!entry)
        throw PluginStartError("'" + path_ + "' is not a VST 2 plug-in (it exports no main)");
    AEffect* effect = plugin_.start(entry);
    if (!effect)
        throw PluginStartError("its main answered no effect");
    // The magic is checked before any other field of the record is read; a record that fails is
    // abandoned rather than closed before the throw.
    if (effect->magic != kEffectMagic) {
        plugin_.abandon();
        throw PluginStartError("its main answered a record that is no VST 2 effect");
    }
    const AEffect& r = *effect;
    const char* problem = nullptr;
    // Only the first of these problems is reported, and its message gives all four counts so the
    // offending one can be seen.
    if (!r.dispatcher || !r.setParameter || !r.getParameter || (!r.process && !r.processReplacing))
        problem = "a record without its dispatcher, parameter or processing functions";
    else if (r.numInputs < 0 || r.numInputs > kMaxChannels || r.numOutputs < 0 || r.numOutputs > kMaxChannels)
        problem = "a record with a channel count below 0 or above 256";
    else if (r.numParams < 0 || r.numParams > kMaxParameters || r.numPrograms < 0 || r.numPrograms > kMaxPrograms)
        problem = "a record with a parameter or program count below 0 or above 100000";
    if (problem) {
        plugin_.abandon();
        throw PluginStartError(std::string("its main answered ") + problem + " (" + std::to_string(r.numInputs) +
                               " inputs, " + std::to_string(r.numOutputs) + " outputs, " +
                               std::to_string(r.numParams) + " parameters, " + std::to_string(r.numPrograms) +
                               " programs)");
    }
    // Only the resumed flag and the transport position are reset; the sample rate and block size
    // keep their last values, so a restarted effect reports the old ones until open sets new ones.
    resumed_ = false;
    position_ = 0;
}

// After restart the effect is not opened; the caller must call open or start again.
void TestedPlugin::restart()
{
    if (resumed_)
        suspend();
    plugin_.close();
    begin();
}

VstIntPtr TestedPlugin::dispatch(std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr, float opt)
{
    return plugin_.dispatch(opcode, index, value, ptr, opt);
}

void TestedPlugin::open(float sampleRate, std::int32_t blockSize)
{
    // effOpen comes before the rate and block size, the order in which hosts begin.
    dispatch(effOpen);
    setSampleRate(sampleRate);
    setBlockSize(blockSize);
}

void TestedPlugin::start(float sampleRate, std::int32_t blockSize)
{
    open(sampleRate, blockSize);
    resume();
}

void TestedPlugin::setSampleRate(float rate)
{
    // The rate is stored even when it is not sensible, but the transport is rebuilt only for a
    // sensible one: after setSampleRate(0) the transport keeps its previous rate and
    // audioMasterGetSampleRate answers 44100.
    sampleRate_ = rate;
    if (sensibleRate(rate))
        transport_ = Transport(kTempo, 4, 4, 0.0, rate);
    // The rate travels in the float opt argument, not in value.
    dispatch(effSetSampleRate, 0, 0, nullptr, rate);
}

void TestedPlugin::setBlockSize(std::int32_t frames)
{
    // Zero and negative sizes are stored and sent as given; audioMasterGetBlockSize answers 512
    // for them.
    blockSize_ = frames;
    dispatch(effSetBlockSize, 0, frames);
}

void TestedPlugin::resume()
{
    // Mains on, then start process; suspend sends the same two in reverse order.
    dispatch(effMainsChanged, 0, 1);
    dispatch(effStartProcess);
    resumed_ = true;
}

void TestedPlugin::suspend()
{
    dispatch(effStopProcess);
    dispatch(effMainsChanged, 0, 0);
    resumed_ = false;
}

bool TestedPlugin::hasReplacing() const
{
    // Both the flag and the function pointer are required; a flag with no pointer falls back to
    // the accumulating call.
    return (record().flags & effFlagsCanReplacing) != 0 && record().processReplacing != nullptr;
}

void TestedPlugin::advance(std::int32_t frames)
{
    // The transport is placed at the block's first frame, and only then does the position move on:
    // two blocks of 512 frames place it at 0 and then at 512. Zero or negative frames leave the
    // position where it is.
    blocks_.fetch_add(1, std::memory_order_relaxed);
    transport_.at(position_);
    if (frames > 0)
        position_ += frames;
}

void TestedPlugin::process(float** inputs, float** outputs, std::int32_t frames)
{
    if (hasReplacing()) {
        processReplacing(inputs, outputs, frames);
        return;
    }
    // The accumulating call adds into outputs, so they are cleared first. At least two channels
    // are always cleared, so the output buffers must hold two channels even for a mono or
    // output-less plug-in; negative frames clear nothing.
    const int channels = record().numOutputs > 2 ? record().numOutputs : 2;
    for (int c = 0; c < channels; ++c)
        std::memset(outputs[c], 0, sizeof(float) * static_cast<std::size_t>(frames > 0 ? frames : 0));
    processAdding(inputs, outputs, frames);
}

void TestedPlugin::processReplacing(float** inputs, float** outputs, std::int32_t frames)
{
    advance(frames);
    plugin_.processReplacing(inputs, outputs, frames);
}

void TestedPlugin::processAdding(float** inputs, float** outputs, std::int32_t frames)
{
    advance(frames);
    plugin_.processAdding(inputs, outputs, frames);
}

VstIntPtr TestedPlugin::respond(const HostCall& call)
{
    VstIntPtr answer = 0;
    // A check's answers come before the usual ones; answers_ is atomic because the plug-in may
    // call in from any thread.
    if (HostAnswers* answers = answers_.load(); answers && answers->answer(call, answer))
        return answer;
    switch (call.opcode) {
    case audioMasterVersion:
        return PluginInstance::kHostVersion;
    case audioMasterGetTime:
        // Hands out the address of the time record held in this instance's transport, so it stays
        // valid for as long as the instance lives.
        return reinterpret_cast<VstIntPtr>(&transport_.current());
    case audioMasterTempoAt:
        // The tempo is sent scaled by 10000: 120 bpm answers 1200000.
        return static_cast<VstIntPtr>(kTempo * 10000.0);
    case audioMasterGetSampleRate:
        // Rounded to the nearest integer, e.g. 44100.0 gives 44100; a rate that is not sensible
        // answers 44100.
        return sensibleRate(sampleRate_) ? static_cast<VstIntPtr>(std::lround(sampleRate_)) : 44100;
    case audioMasterGetBlockSize:
        return blockSize_ > 0 ? blockSize_ : 512;
    case audioMasterCanDo: {
        const char* asked = static_cast<const char*>(call.ptr);
        // A request with no string is answered 0 rather than read.
        if (!asked)
            return 0;
        // Only exact matches of these four strings answer 1; every other capability answers 0.
        for (const char* yes : {"sendVstEvents", "sendVstMidiEvent", "sendVstTimeInfo", "sizeWindow"}) {
            if (std::strcmp(asked, yes) == 0)
                return 1;
        }
        return 0;
    }
    case audioMasterWantMidi:
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
        return 1;
    default:
        return 0;
    }
}
