// Cost per stereo frame of the varispeed: the defaults (1 Hz, folded oscillator) and a
// 20 Hz modulation (recursive oscillator), each with and without interpolation,
// forwards and backwards, in blocks of 64 and 512 frames.
#include "BenchHost.h"
#include "PluginBench.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct Modulation {
    const char* name;
    float coarse;  // fine stays at 0.5, a term of 0 Hz
};

// 1 Hz runs on the folded oscillator, 20 Hz on the recursive one.
constexpr Modulation kModulations[] = {{"1Hz_folded", 0.00862069f}, {"20Hz_recursive", 20.0f / 116.0f}};

void varispeed(benchmark::State& state, float coarse, bool interpolated, bool forwards)
{
    BenchHost host("WIBBO", kBenchRate, static_cast<std::int32_t>(state.range(0)));
    if (!host.ready()) {
        state.SkipWithError(host.error().c_str());
        return;
    }
    host.setParameter(0, coarse);
    host.setParameter(2, forwards ? 1.0f : 0.0f);
    host.setParameter(5, interpolated ? 1.0f : 0.0f);
    runBlocks(state, host);
}

const bool registered = [] {
    for (const Modulation& modulation : kModulations)
        for (bool interpolated : {false, true})
            for (bool forwards : {true, false}) {
                const std::string name = std::string("WIBBO/") + modulation.name +
                                         (interpolated ? "/interp" : "/plain") +
                                         (forwards ? "/forwards" : "/backwards");
                benchmark::RegisterBenchmark(name.c_str(), varispeed, modulation.coarse, interpolated, forwards)
                    ->Arg(64)
                    ->Arg(512);
            }
    return true;
}();

}  // namespace
