// Denormals on silence: a loud burst of noise, then 60 seconds of silence (less at low
// strictness). Every output sample of the silence must be exactly zero or a normal
// number: a denormal one is a failure. And no stretch of the silence may be much slower
// to process than the rest, as denormal arithmetic is: the thread's processor time is
// measured over each half-second window of blocks (single blocks jitter far beyond 3x
// from scheduling alone on a shared machine; windows do not), and a window that takes
// more than 3x the median window, and more than 0.2% of its own audio's duration, is
// measured again on a second instance fed the same; it fails when it is slow there too.
// The figure is the worst window's ratio to the median. Where the thread's processor
// clock is coarse (Windows counts it in timer ticks of 10 to 16 ms, far more than a
// window of a light plug-in takes), a window's time is the median of its blocks' wall
// times times its block count instead: a block the scheduler interrupted is an outlier
// the median ignores, while denormal arithmetic slows every block of the window.
#include "CheckSupport.h"
#include "Checks.h"

#include "platform/ProcessInfo.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace checksupport;

constexpr float kRate = 44100.0f;
constexpr int kBlock = 512;
constexpr int kBlocksPerWindow = 43;  // half a second
constexpr double kBurstSeconds = 0.25;
constexpr double kSlowRatio = 3.0;
// A window slower than the rest must also take this share of its audio's duration to
// fail: plug-ins that idle on silence make a median of almost nothing.
constexpr double kSlowShareOfRealTime = 0.002;

class DenormalCheck final : public ValidationCheck {
public:
    std::string name() const override { return "denormals on silence"; }
    CheckOutcome run(const ValidationSettings& settings) override;
};

// The thread's processor clock's step, at most 50 ms of spinning to find it.
double clockStep()
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    double last = threadProcessorSeconds();
    double smallest = 1.0;
    int steps = 0;
    while (steps < 3 && std::chrono::steady_clock::now() < end) {
        const double now = threadProcessorSeconds();
        if (now != last) {
            smallest = std::min(smallest, now - last);
            last = now;
            ++steps;
        }
    }
    return steps == 0 ? 1.0 : smallest;
}

// Processor clocks finer than this time windows themselves.
constexpr double kFineClock = 1e-4;

struct SilenceRun {
    std::vector<double> windowSeconds;
    std::string denormal;  // the first denormal output sample, or ""
    std::string nonFinite;
};

double seconds(double from)
{
    return threadProcessorSeconds() - from;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

SilenceRun runSilence(const ValidationSettings& settings, std::uint64_t noiseSeed, int windows, bool fineClock)
{
    SilenceRun run;
    auto plugin = startedPlugin(settings, kRate, kBlock);
    AudioBuffers buffers = buffersFor(*plugin, kBlock);
    const int outputs = plugin->outputCount();
    ValidationRandom noise(noiseSeed);
    const int burstBlocks = static_cast<int>(std::ceil(kBurstSeconds * kRate / kBlock));
    for (int block = 0; block < burstBlocks; ++block) {
        buffers.fillInputsWithNoise(noise, 1.0f, kBlock);
        plugin->process(buffers.inputs(), buffers.outputs(), kBlock);
    }
    buffers.fillInputs(0.0f, kBlock);
    // Each window's output is kept and looked at after its time is taken.
    const int channels = std::min(outputs, buffers.outputCount());
    std::vector<float> window(static_cast<std::size_t>(channels) * kBlock * kBlocksPerWindow);
    std::vector<double> blockSeconds(kBlocksPerWindow);
    for (int w = 0; w < windows; ++w) {
        const double start = threadProcessorSeconds();
        for (int block = 0; block < kBlocksPerWindow; ++block) {
            const auto blockStart = std::chrono::steady_clock::now();
            plugin->process(buffers.inputs(), buffers.outputs(), kBlock);
            blockSeconds[static_cast<std::size_t>(block)] =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - blockStart).count();
            for (int c = 0; c < channels; ++c)
                std::copy(buffers.output(c), buffers.output(c) + kBlock,
                          window.begin() + (static_cast<std::ptrdiff_t>(c) * kBlocksPerWindow + block) * kBlock);
        }
        run.windowSeconds.push_back(fineClock ? seconds(start) : median(blockSeconds) * kBlocksPerWindow);
        if (!run.denormal.empty() || !run.nonFinite.empty())
            continue;
        for (int c = 0; c < channels; ++c) {
            for (int i = 0; i < kBlock * kBlocksPerWindow; ++i) {
                const float x = window[static_cast<std::size_t>(c) * kBlock * kBlocksPerWindow + i];
                const bool nonFinite = !std::isfinite(x);
                const bool denormal = x != 0.0f && std::fabs(x) < std::numeric_limits<float>::min();
                if (!nonFinite && !denormal)
                    continue;
                const double at = (w * kBlocksPerWindow * kBlock + i) / static_cast<double>(kRate);
                const std::string where = " at output " + std::to_string(c + 1) + " after " +
                                          floatText(std::round(at * 1000.0) / 1000.0) + " s of silence";
                if (nonFinite)
                    run.nonFinite = sampleText(x) + where;
                else
                    run.denormal = "the denormal " + sampleText(x) + where;
                break;
            }
            if (!run.denormal.empty() || !run.nonFinite.empty())
                break;
        }
    }
    return run;
}

CheckOutcome DenormalCheck::run(const ValidationSettings& settings)
{
    CheckOutcome outcome;
    ValidationRandom random = ValidationRandom::forCheck(settings.seed, name());
    const double silenceSeconds = std::min(60.0, std::max(10.0, 60.0 * settings.work()));
    const int windows = static_cast<int>(silenceSeconds * kRate / (kBlock * kBlocksPerWindow));
    const std::uint64_t noiseSeed = random.next();
    const double windowAudio = kBlocksPerWindow * kBlock / static_cast<double>(kRate);

    const bool fineClock = clockStep() <= kFineClock;
    settings.noteWhere("a burst and silence");
    const SilenceRun first = runSilence(settings, noiseSeed, windows, fineClock);
    if (!first.nonFinite.empty()) {
        outcome.fail(first.nonFinite);
        return outcome;
    }
    if (!first.denormal.empty()) {
        outcome.fail(first.denormal);
        return outcome;
    }
    const double firstMedian = median(first.windowSeconds);
    std::vector<double> ratios;
    bool anySlow = false;
    for (const double t : first.windowSeconds) {
        const double ratio = firstMedian > 0.0 ? t / firstMedian : 1.0;
        ratios.push_back(ratio);
        anySlow = anySlow || (ratio > kSlowRatio && t > kSlowShareOfRealTime * windowAudio);
    }
    int slowWindow = -1;
    if (anySlow) {
        // Measured again: a window is slow when it is slow in both runs.
        const SilenceRun second = runSilence(settings, noiseSeed, windows, fineClock);
        const double secondMedian = median(second.windowSeconds);
        for (std::size_t w = 0; w < ratios.size(); ++w) {
            const double t2 = w < second.windowSeconds.size() ? second.windowSeconds[w] : 0.0;
            const double ratio2 = secondMedian > 0.0 ? t2 / secondMedian : 1.0;
            const bool slowFirst = ratios[w] > kSlowRatio && first.windowSeconds[w] > kSlowShareOfRealTime * windowAudio;
            const bool slowSecond = ratio2 > kSlowRatio && t2 > kSlowShareOfRealTime * windowAudio;
            if (slowFirst && slowSecond && slowWindow < 0)
                slowWindow = static_cast<int>(w);
            ratios[w] = std::min(ratios[w], ratio2);
        }
    }
    const double worst = ratios.empty() ? 0.0 : *std::max_element(ratios.begin(), ratios.end());
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.2f", worst);
    outcome.figures.worstSilenceRatio = worst;
    outcome.figure = floatText(silenceSeconds) + " s of silence after a burst, " + std::to_string(windows) +
                     " windows of 0.5 s, the slowest " + ratio + "x the median (" +
                     floatText(std::round(firstMedian * 1e6) / 1e3) + " ms" +
                     (fineClock ? "" : ", by the median block's wall time: the processor clock is coarse") + ")";
    if (slowWindow >= 0) {
        char text[160];
        std::snprintf(text, sizeof text, "the window at %.1f s of silence took %.2fx the median window's time "
                      "(measured twice)", slowWindow * windowAudio, ratios[static_cast<std::size_t>(slowWindow)]);
        outcome.fail(text);
    }
    return outcome;
}

}  // namespace

std::unique_ptr<ValidationCheck> makeDenormalCheck()
{
    return std::make_unique<DenormalCheck>();
}
