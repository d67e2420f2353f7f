// Runs the registered benchmarks and prints, per case, nanoseconds per stereo frame and
// the real-time factor at the benchmark's sample rate.
#include "PluginBench.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Prints one line per run instead of the console reporter's table.
class FrameReporter : public benchmark::ConsoleReporter {
public:
    // Returning true lets the runs go ahead after the header.
    bool ReportContext(const Context&) override
    {
        std::printf("%-46s %12s %14s\n", "case (plug-in/setting/block)", "ns/frame", "x real time");
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Skipped runs, such as a plug-in that failed to load, show their message.
            if (run.error_occurred) {
                std::printf("%-46s %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
                continue;
            }
            const auto block = run.counters.find("block");
            // Runs without a positive block counter are left out, which avoids dividing by zero.
            if (block == run.counters.end() || block->second.value <= 0)
                continue;
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            // Example: a 512-frame block taking 5120 ns gives 10 ns per frame, and 1e9 / (10 ×
            // 48000) ≈ 2083 times real time.
            const double nsPerFrame = seconds * 1e9 / block->second.value;
            std::printf("%-46s %12.2f %14.0f\n", run.benchmark_name().c_str(), nsPerFrame,
                        1e9 / (nsPerFrame * kBenchRate));
        }
        // Flushed so each result appears as soon as its run ends.
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
