// fxhost bench: processes generated noise in memory and reports the cost per frame.
#include "Commands.h"
#include "FxError.h"
#include "HostedPlugin.h"
#include "ParameterLookup.h"
#include "PluginBuffers.h"
#include "PluginSetup.h"
#include "TraceReport.h"
#include "Transport.h"

#include "host/EffectOpcodes.h"
#include "platform/ProcessInfo.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Used when no --rate is given; the rate also sets the transport, the plug-in and the noise cycle.
constexpr double kDefaultBenchRate = 48000.0;

// One second of noise, cycled: enough variety that no plug-in sees a pattern.
std::vector<float> noise(std::size_t frames, std::uint32_t seed)
{
    std::vector<float> samples(frames);
    for (float& v : samples) {
        // A linear congruential step: the 32-bit unsigned arithmetic wraps by definition.
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits, 0 to 2^24 - 1, times 2^-23 give [0, 2), so the sample lies in [-1, 1).
        v = static_cast<float>(seed >> 8) * (1.0f / 8388608.0f) - 1.0f;
    }
    return samples;
}

}  // namespace

void runBench(const Options& options)
{
    int beatsPerBar = 4;
    int beatUnit = 4;
    // The 4/4 defaults hold only until parseMeter overwrites them; a metre it refuses ends the
    // bench with a usage error.
    if (!Transport::parseMeter(options.meter, beatsPerBar, beatUnit))
        throw usageError("--meter takes a metre such as 4/4 or 6/8, not '" + options.meter + "'");
    // Opening, setup and resume happen before any processing; the loop runs between resume and the
    // suspend after it.
    const double rate = options.rate ? *options.rate : kDefaultBenchRate;
    HostedPlugin plugin(options.plugin().plugin);
    Transport transport(options.tempo, beatsPerBar, beatUnit, options.startPpq, rate);
    plugin.setTransport(&transport);
    plugin.open(static_cast<float>(rate), options.block);
    const ParameterLookup lookup(plugin);
    setUpPlugin(plugin, options.plugin(), lookup);
    plugin.resume();

    const auto block = static_cast<std::size_t>(options.block);
    // The rate rounded down to whole blocks plus one block. At 48000 Hz with blocks of 512 this is
    // 93 × 512 + 512 = 48128. Offsets are multiples of the block, so each read stays inside the
    // sources.
    const std::size_t cycle = static_cast<std::size_t>(rate) / block * block + block;
    // Two independent noises with seeds 1 and 2, shared by all inputs in turn.
    const std::vector<float> source[2] = {noise(cycle + block, 1), noise(cycle + block, 2)};
    PluginBuffers buffers(PluginBuffers::inputCount(plugin.record()), PluginBuffers::outputCount(plugin.record()),
                          block);

    const auto total = static_cast<std::int64_t>(std::llround(options.benchSeconds * rate));
    std::int64_t position = 0;
    std::chrono::steady_clock::duration processing{};
    while (position < total) {
        const auto frames = static_cast<std::int32_t>(std::min<std::int64_t>(block, total - position));
        // Position advances by whole blocks until the last one, so the offset cycles through the
        // noise in block steps.
        const std::size_t offset = static_cast<std::size_t>(position) % cycle;
        // Inputs are copied per block: a plug-in may process in place.
        for (int channel = 0; channel < buffers.inputBuffers(); ++channel)
            std::copy_n(source[channel % 2].begin() + static_cast<long>(offset), frames, buffers.input(channel));
        // Moves the transport to the block's first frame before the plug-in processes it.
        transport.at(position);
        // Only the process call is timed; copying inputs and moving the transport are left out.
        const auto started = std::chrono::steady_clock::now();
        plugin.process(buffers, 0, frames);
        processing += std::chrono::steady_clock::now() - started;
        position += frames;
    }
    plugin.suspend();

    // Averages over every frame processed. At 100 ns a frame and 48000 Hz the real-time factor is
    // 1e9 / 4.8e6, about 208.
    const double nsPerFrame = std::chrono::duration<double, std::nano>(processing).count() / static_cast<double>(total);
    const double realtime = 1e9 / (nsPerFrame * rate);
    const double peakMiB = static_cast<double>(peakResidentBytes()) / (1024.0 * 1024.0);
    // The plug-in's own name labels both output forms.
    const std::string name = plugin.instance().text(effGetEffectName);
    if (options.csv) {
        std::printf("plugin,seconds,rate,block,ns_per_frame,realtime_factor,peak_memory_mib\n");
        std::printf("%s,%.3f,%.0f,%d,%.3f,%.1f,%.2f\n", name.c_str(), options.benchSeconds, rate, options.block,
                    nsPerFrame, realtime, peakMiB);
    } else {
        std::printf("\"%s\": %.1f s at %.0f Hz in blocks of %d: %.2f ns/frame, %.0fx real time, peak memory %.1f MiB\n",
                    name.c_str(), options.benchSeconds, rate, options.block, nsPerFrame, realtime, peakMiB);
    }
    // The trace follows the result line, so CSV readers should not ask for it.
    if (options.trace)
        printTrace(plugin);
}
