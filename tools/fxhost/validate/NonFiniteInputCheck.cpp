// Non-finite input: NaN, +Inf and -Inf samples, alone or mixed with normal ones, in one
// channel or all, for a tenth of a second, each followed by normal input. One second
// into the normal input the output must be finite again, and stay so. The figure is the
// longest time the output took to be finite again.
#include "CheckSupport.h"
#include "Checks.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

using namespace checksupport;

constexpr float kRate = 44100.0f;
constexpr int kBlock = 441;  // 10 ms
constexpr int kHostileBlocks = 10;
constexpr int kRecoveryBlocks = 100;  // one second
// The 25 blocks after the one-second recovery, 250 ms, in which any non-finite output fails the
// check.
constexpr int kWatchBlocks = 25;

class NonFiniteInputCheck final : public ValidationCheck {
public:
    std::string name() const override { return "non-finite input"; }
    CheckOutcome run(const ValidationSettings& settings) override;
};

// count is not a kind but the number of kinds, the bound of the loop in run.
enum class Kind { nan, positiveInfinity, negativeInfinity, mixed, oneChannel, oneSample, count };

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::nan: return "NaN input";
    case Kind::positiveInfinity: return "+Inf input";
    case Kind::negativeInfinity: return "-Inf input";
    case Kind::mixed: return "NaN and Inf among normal samples";
    case Kind::oneChannel: return "NaN in the first input alone";
    default: return "a single NaN sample";
    }
}

void fillHostile(AudioBuffers& buffers, Kind kind, ValidationRandom& random, int block)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Noise first, so the kinds that replace only some samples keep normal ones around them.
    buffers.fillInputsWithNoise(random, 0.5f, kBlock);
    // A plug-in with no inputs gets no hostile samples at all, only processing with its input as
    // it stands.
    for (int c = 0; c < buffers.inputCount(); ++c) {
        float* x = buffers.input(c);
        for (int i = 0; i < kBlock; ++i) {
            switch (kind) {
            case Kind::nan: x[i] = nan; break;
            case Kind::positiveInfinity: x[i] = inf; break;
            case Kind::negativeInfinity: x[i] = -inf; break;
            case Kind::mixed: {
                const std::uint32_t r = random.below(4);
                // Each sample has one chance in four each of NaN, +Inf, -Inf or keeping its noise
                // value.
                x[i] = r == 0 ? nan : r == 1 ? inf : r == 2 ? -inf : x[i];
                break;
            }
            case Kind::oneChannel: x[i] = c == 0 ? nan : x[i]; break;
            // Only the first sample of the first channel in the first hostile block is NaN; the
            // other nine blocks are plain noise.
            default: x[i] = (block == 0 && i == 0 && c == 0) ? nan : x[i]; break;
            }
        }
    }
}

CheckOutcome NonFiniteInputCheck::run(const ValidationSettings& settings)
{
    CheckOutcome outcome;
    ValidationRandom random = ValidationRandom::forCheck(settings.seed, name());
    double slowest = 0.0;
    const std::int64_t rounds = settings.scaled(1, 1);
    int tried = 0;
    for (std::int64_t round = 0; round < rounds; ++round) {
        for (int k = 0; k < static_cast<int>(Kind::count); ++k) {
            const auto kind = static_cast<Kind>(k);
            ++tried;
            settings.noteWhere(kindName(kind));
            // A fresh instance each time, at random settings after the first round.
            auto plugin = startedPlugin(settings, kRate, kBlock);
            // The first round uses the plug-in's starting parameters; later rounds set each
            // visited parameter to a random value in 0..1.
            if (round > 0) {
                for (std::int32_t i = 0; i < parametersToVisit(*plugin); ++i)
                    plugin->setParameter(i, random.unit());
            }
            AudioBuffers buffers = buffersFor(*plugin, kBlock);
            const int outputs = plugin->outputCount();
            for (int block = 0; block < kHostileBlocks; ++block) {
                fillHostile(buffers, kind, random, block);
                plugin->process(buffers.inputs(), buffers.outputs(), kBlock);
            }
            // lastBad keeps the last recovery or watch block whose output held a non-finite
            // sample, -1 when none did, and bad keeps that block's report.
            int lastBad = -1;
            std::string bad;
            for (int block = 0; block < kRecoveryBlocks + kWatchBlocks; ++block) {
                buffers.fillInputsWithNoise(random, 0.5f, kBlock);
                plugin->process(buffers.inputs(), buffers.outputs(), kBlock);
                const std::string found = buffers.nonFiniteOutput(outputs, kBlock);
                if (!found.empty()) {
                    lastBad = block;
                    bad = found;
                }
            }
            // Only a non-finite block among the 25 watch blocks fails; one at block 99 still
            // passes. For lastBad = 110 the message reads 1.10 s.
            if (lastBad >= kRecoveryBlocks) {
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "%.2f s", lastBad * kBlock / static_cast<double>(kRate));
                outcome.fail(bad + " still, " + seconds + " after " + kindName(kind) + " gave way to normal input");
                return outcome;
            }
            // Recovery time is the end of the last bad block: lastBad = 30 gives 31 * 441 / 44100
            // = 0.31 s, and lastBad = -1 gives 0.
            slowest = std::max(slowest, (lastBad + 1) * kBlock / static_cast<double>(kRate));
        }
    }
    // slowest is in seconds, so it is rounded to whole milliseconds for the figure.
    outcome.figure = counted(static_cast<std::uint64_t>(tried), "burst") +
                     " of NaN and Inf, finite again after " + floatText(std::round(slowest * 1000.0)) +
                     " ms at the latest";
    return outcome;
}

}  // namespace

std::unique_ptr<ValidationCheck> makeNonFiniteInputCheck()
{
    return std::make_unique<NonFiniteInputCheck>();
}
