// Cost per stereo frame of the step delay while the host plays: the default program,
// with the pattern and the keys re-randomised at every bar start, and with MIDI>All
// opening every step; in blocks of 64 and 512 frames.
#include "BenchHost.h"
#include "PluginBench.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

struct Setting {
    const char* name;
    std::int32_t first;  // parameters set to 1.0, from first to last (none when first < 0)
    std::int32_t last;
};

constexpr std::int32_t kRandomBS = 30;
constexpr std::int32_t kRandPtch = 31;
constexpr std::int32_t kMidiAll = 33;

constexpr Setting kSettings[] = {
    {"default", -1, -1},
    {"randomised", kRandomBS, kRandPtch},
    {"midi_all", kMidiAll, kMidiAll},
};

void stepDelay(benchmark::State& state, Setting setting)
{
    BenchHost host("KZM", kBenchRate, static_cast<std::int32_t>(state.range(0)));
    if (!host.ready()) {
        state.SkipWithError(host.error().c_str());
        return;
    }
    for (std::int32_t index = setting.first; index >= 0 && index <= setting.last; ++index)
        host.setParameter(index, 1.0f);
    runBlocks(state, host);
}

const bool registered = [] {
    for (const Setting& setting : kSettings) {
        const std::string name = std::string("KZM/") + setting.name;
        benchmark::RegisterBenchmark(name.c_str(), stepDelay, setting)->Arg(64)->Arg(512);
    }
    return true;
}();

}  // namespace
