/*
 * Renders a stereo signal through a VST 2 library in blocks, with a local host that answers the
 * plug-in's callbacks from a Transport and the render setup. renderVst moves the Transport to each
 * block's first frame before that block's events and processReplacing, so a time query inside the
 * block gets that frame's record. noiseSignal gives an input that the same seed repeats.
 */
#include "VstRender.h"

#include "PluginInstance.h"
#include "Transport.h"

#include "host/EffectOpcodes.h"
#include "host/HostOpcodes.h"
#include "host/VstEvents.h"

#include <cmath>
#include <cstring>

namespace {

// Holds references only, so the Transport and setup must outlive it.
class TransportHost final : public Responder {
public:
    TransportHost(Transport& transport, const RenderSetup& setup) : transport_(transport), setup_(setup) {}

    VstIntPtr respond(const HostCall& call) override
    {
        switch (call.opcode) {
        case audioMasterVersion:
            return PluginInstance::kHostVersion;
        case audioMasterGetTime:
            return reinterpret_cast<VstIntPtr>(&transport_.current());
        case audioMasterTempoAt:
            // Tempo goes out as bpm times 10000, rounded: 120 bpm gives 1200000.
            return static_cast<VstIntPtr>(std::llround(transport_.bpm() * 10000.0));
        case audioMasterGetSampleRate:
            return static_cast<VstIntPtr>(std::lround(setup_.sampleRate));
        case audioMasterGetBlockSize:
            return setup_.block;
        case audioMasterWantMidi:
        case audioMasterBeginEdit:
        case audioMasterEndEdit:
            return 1;
        case audioMasterCanDo: {
            const char* asked = static_cast<const char*>(call.ptr);
            // Only these three capability strings get a yes; a null string gets a no.
            return asked && (std::strcmp(asked, "sendVstEvents") == 0 || std::strcmp(asked, "sendVstMidiEvent") == 0 ||
                             std::strcmp(asked, "sendVstTimeInfo") == 0)
                       ? 1
                       : 0;
        }
        default:
            return 0;
        }
    }

private:
    Transport& transport_;
    const RenderSetup& setup_;
};

}  // namespace

StereoSignal noiseSignal(std::size_t frames, std::uint32_t seed)
{
    StereoSignal signal{std::vector<float>(frames), std::vector<float>(frames)};
    std::uint32_t state = seed;
    auto next = [&state] {
        // A linear congruential step modulo 2^32; the top 24 bits divided by 2^24 fall in [0, 1),
        // and the shift puts them in [-0.5, 0.5).
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) - 0.5f;
    };
    for (std::size_t i = 0; i < frames; ++i) {
        // Left and right take turns drawing from one sequence, so the two channels differ.
        signal.left[i] = next();
        signal.right[i] = next();
    }
    return signal;
}

StereoSignal renderVst(const std::string& libraryPath, const RenderSetup& setup, const StereoSignal& input)
{
    const TransportSetting& t = setup.transport;
    Transport transport(t.bpm, t.beatsPerBar, t.beatUnit, t.startQuarters, setup.sampleRate);
    TransportHost host(transport, setup);
    PluginInstance plugin(host);
    // Either failure returns an empty signal before any opcode is sent.
    if (!plugin.load(libraryPath) || !plugin.start(plugin.entryPoint("main")))
        return {};
    plugin.dispatch(effOpen);
    plugin.dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(setup.sampleRate));
    plugin.dispatch(effSetBlockSize, 0, setup.block);
    for (const auto& [index, value] : setup.settings)
        plugin.setParameter(index, value);
    plugin.dispatch(effMainsChanged, 0, 1);

    const std::size_t frames = input.left.size();
    StereoSignal output{std::vector<float>(frames), std::vector<float>(frames)};
    std::size_t nextMidi = 0;
    std::vector<VstMidiEvent> events;
    for (std::size_t start = 0; start < frames; start += static_cast<std::size_t>(setup.block)) {
        // The last block may be short: 1000 frames in blocks of 512 give 512, then 488.
        const std::size_t count = std::min(frames - start, static_cast<std::size_t>(setup.block));
        transport.at(static_cast<std::int64_t>(start));
        events.clear();
        // One index walks the frame-ordered events once: each block takes those before its end,
        // offset from its start, so frame 700 in the block at 512 gets deltaFrames 188.
        for (; nextMidi < setup.midi.size() && setup.midi[nextMidi].frame < static_cast<std::int64_t>(start + count);
             ++nextMidi) {
            VstMidiEvent event{};
            event.type = kVstMidiType;
            event.byteSize = sizeof(VstMidiEvent);
            event.deltaFrames = static_cast<std::int32_t>(setup.midi[nextMidi].frame - static_cast<std::int64_t>(start));
            std::memcpy(event.midiData, setup.midi[nextMidi].bytes.data(), setup.midi[nextMidi].bytes.size());
            events.push_back(event);
        }
        if (!events.empty())
            plugin.sendEvents(events.data(), events.size());
        // Pointers offset to the block let the plug-in work on count frames in place within the
        // whole signals.
        float* inputs[2] = {const_cast<float*>(input.left.data() + start), const_cast<float*>(input.right.data() + start)};
        float* outputs[2] = {output.left.data() + start, output.right.data() + start};
        plugin.processReplacing(inputs, outputs, static_cast<std::int32_t>(count));
    }
    // Suspends before closing, the reverse of the start-up order.
    plugin.dispatch(effMainsChanged, 0, 0);
    plugin.close();
    return output;
}
