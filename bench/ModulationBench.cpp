// Cost per stereo frame of the tremolo and the auto-pan, for every waveform, free
// running and tempo-synced with the bar restart on, in blocks of 64 and 512 frames.
#include "BenchHost.h"
#include "PluginBench.h"

#include <benchmark/benchmark.h>

namespace {

struct Wave {
    const char* name;
    float value;
};

constexpr Wave kWaves[] = {{"sine", 0.0f},       {"sawtooth", 0.2f},      {"saw_nice", 0.4f},
                           {"square", 0.6f},     {"square_nice", 0.75f},  {"sample_hold", 0.9f}};

void modulation(benchmark::State& state, const char* plugin, float wave, bool synced)
{
    BenchHost host(plugin, kBenchRate, static_cast<std::int32_t>(state.range(0)));
    if (!host.ready()) {
        state.SkipWithError(host.error().c_str());
        return;
    }
    host.setParameter(1, wave);
    host.setParameter(2, synced ? 1.0f : 0.0f);  // T.Sync
    host.setParameter(3, synced ? 1.0f : 0.0f);  // H.Sync
    host.setParameter(0, synced ? 0.25f : 0.2f);
    runBlocks(state, host);
}

const bool registered = [] {
    for (const char* plugin : {"VORTREM", "VORPAN"})
        for (const Wave& wave : kWaves)
            for (bool synced : {false, true}) {
                const std::string name = std::string(plugin) + "/" + wave.name + (synced ? "/synced" : "/free");
                benchmark::RegisterBenchmark(name.c_str(), modulation, plugin, wave.value, synced)
                    ->Arg(64)
                    ->Arg(512);
            }
    return true;
}();

}  // namespace
