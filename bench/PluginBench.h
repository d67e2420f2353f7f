// Shared measurement: one block per iteration, reported per stereo frame and as a
// real-time factor at the benchmark's sample rate.
#pragma once

#include "BenchHost.h"

#include <benchmark/benchmark.h>

constexpr float kBenchRate = 48000.0f;

inline void runBlocks(benchmark::State& state, BenchHost& host)
{
    // Warm up past the first tempo query and the first wraps of every oscillator.
    for (int i = 0; i < 64; ++i)
        host.processBlock();
    for (auto _ : state)
        host.processBlock();
    state.counters["block"] = host.blockSize();
}
