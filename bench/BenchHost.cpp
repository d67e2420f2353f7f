/*
 * Loads a plug-in library for benchmarking, starts it through its "main" entry and, on success,
 * fills a stereo buffer with fixed noise, then opens and configures the effect. It answers the
 * plug-in's host calls through respond, giving the transport's time info and the tempo.
 * processBlock positions the transport at the running sample count before each processReplacing
 * call. Callers should check ready() first, since a failed start leaves no effect.
 */
#include "BenchHost.h"

#include "host/EffectOpcodes.h"
#include "host/HostOpcodes.h"
#include "host/VstEvents.h"
#include "platform/SharedLibrary.h"

#include <cmath>

BenchHost::BenchHost(const std::string& pluginName, float sampleRate, std::int32_t blockSize, double bpm)
    : blockSize_(blockSize), bpm_(bpm), transport_(bpm, 4, 4, 0.0, sampleRate)
{
    // A failed load does not return here; whether it succeeded only chooses the error text below.
    const bool loaded = plugin_.load(pluginName + SharedLibrary::fileSuffix());
    PluginInstance::EntryFunction entry = plugin_.entryPoint("main");
    if (!entry) {
        // A loaded library without a "main" symbol is named in the error; otherwise the library's
        // own loader error is kept.
        error_ = loaded ? "no main in " + pluginName : plugin_.library()->error();
        return;
    }
    if (!plugin_.start(entry)) {
        error_ = "main refused";
        return;
    }
    // Fixed seed, so every run processes identical noise.
    std::uint32_t noise = 22222;
    for (int channel = 0; channel < 2; ++channel) {
        input_[channel].resize(static_cast<std::size_t>(blockSize));
        output_[channel].resize(static_cast<std::size_t>(blockSize));
        for (float& v : input_[channel]) {
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits, 0 to 16777215, scale to [-1, 1): 0 gives -1.0 and 16777215 gives
            // just under 1.0.
            v = static_cast<float>(noise >> 8) * (2.0f / 16777216.0f) - 1.0f;
        }
    }
    // Open, then sample rate, block size, and finally resume; the destructor suspends before
    // closing.
    plugin_.dispatch(effOpen);
    plugin_.dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
    plugin_.dispatch(effSetBlockSize, 0, blockSize);
    plugin_.dispatch(effMainsChanged, 0, 1);
}

BenchHost::~BenchHost()
{
    // Only a started plug-in has an effect to suspend and close.
    if (plugin_.effect()) {
        plugin_.dispatch(effMainsChanged, 0, 0);
        plugin_.close();
    }
}

void BenchHost::setParameter(std::int32_t index, float value)
{
    plugin_.setParameter(index, value);
}

void BenchHost::controlChange(int controller, int value)
{
    VstMidiEvent event{};
    event.type = kVstMidiType;
    event.byteSize = sizeof event;
    // Control change status byte with channel bits 0.
    event.midiData[0] = static_cast<char>(0xB0);
    event.midiData[1] = static_cast<char>(controller);
    event.midiData[2] = static_cast<char>(value);
    plugin_.sendEvents(&event, 1);
}

void BenchHost::processBlock()
{
    // The transport is set to the block's first sample before processing, so time queries during
    // the block report it.
    transport_.at(samplePosition_);
    float* inputs[2] = {input_[0].data(), input_[1].data()};
    float* outputs[2] = {output_[0].data(), output_[1].data()};
    plugin_.processReplacing(inputs, outputs, blockSize_);
    samplePosition_ += blockSize_;
}

VstIntPtr BenchHost::respond(const HostCall& call)
{
    switch (call.opcode) {
    case audioMasterVersion:
        return PluginInstance::kHostVersion;
    case audioMasterGetTime:
        // Points at the member transport, which outlives the call.
        return reinterpret_cast<VstIntPtr>(&transport_.current());
    case audioMasterTempoAt:
        // Tempo in 1/10000 BPM: 120 gives 1200000.
        return static_cast<VstIntPtr>(std::lround(bpm_ * 10000.0));
    case audioMasterWantMidi:
        return 1;
    default:
        return 0;
    }
}
