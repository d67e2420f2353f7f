// Parameter fuzz: random indices (valid ones, negative ones, ones past the count, the
// 32-bit extremes) and values (0, 1, random, -1, 2, +-1e30, +-Inf, NaN, denormals)
// through setParameter and getParameter, interleaved with blocks of processing. Every
// answer of getParameter must be finite, every output sample too, and at the end every
// parameter still reads finite.
#include "CheckSupport.h"
#include "Checks.h"
#include "HostileValues.h"

#include <cmath>
#include <map>

namespace {

using namespace checksupport;

constexpr int kMaxBlock = 512;

class ParameterFuzzCheck final : public ValidationCheck {
public:
    std::string name() const override { return "parameter fuzz"; }
    CheckOutcome run(const ValidationSettings& settings) override;
};

CheckOutcome ParameterFuzzCheck::run(const ValidationSettings& settings)
{
    CheckOutcome outcome;
    ValidationRandom random = ValidationRandom::forCheck(settings.seed, name());
    auto plugin = startedPlugin(settings, 44100.0f, kMaxBlock);
    AudioBuffers buffers = buffersFor(*plugin, kMaxBlock);
    const std::int32_t count = plugin->parameterCount();
    const std::int64_t calls = settings.scaled(30000, 200);
    std::string last = "no parameter set yet";
    std::uint64_t made = 0;
    // The value last set at each index, invalid indices included, so a bad read can name what was
    // written there.
    std::map<std::int32_t, float> lastSet;
    for (std::int64_t call = 0; call < calls; ++call) {
        // Draws 0 to 44 set a parameter, 45 to 91 read one, and 92 to 99 process a block: about
        // 45, 47 and 8 calls in a hundred.
        const std::uint32_t choice = random.below(100);
        if (call % 1000 == 0)
            settings.noteWhere("call " + std::to_string(call) + " of " + std::to_string(calls));
        // Counted before the call, so made includes a call that fails.
        ++made;
        if (choice < 45) {
            const std::int32_t index = hostile::parameterIndex(random, count);
            const float value = hostile::parameterValue(random);
            plugin->setParameter(index, value);
            last = "after setParameter(" + std::to_string(index) + ", " + floatText(value) + ")";
            lastSet[index] = value;
        } else if (choice < 92) {
            const std::int32_t index = hostile::parameterIndex(random, count);
            const float value = plugin->parameter(index);
            if (!std::isfinite(value)) {
                const auto set = lastSet.find(index);
                outcome.fail("getParameter(" + std::to_string(index) + ") answered " + floatText(value) +
                             (set != lastSet.end() ? ", last set to " + floatText(set->second) : " " + last));
                // break, not return, so the figures below are still filled in; the final sweep is
                // skipped since the outcome has failed.
                break;
            }
        } else {
            // Frame counts run from 0 to kMaxBlock inclusive, so empty blocks are processed too.
            const int frames = static_cast<int>(random.between(0, kMaxBlock));
            buffers.fillInputsWithNoise(random, 0.5f, frames);
            plugin->process(buffers.inputs(), buffers.outputs(), frames);
            const std::string bad = buffers.nonFiniteOutput(plugin->outputCount(), frames);
            if (!bad.empty()) {
                outcome.fail(bad + " " + last);
                break;
            }
        }
    }
    // Runs only when the fuzz loop ended without failure, and stops at the first parameter that
    // reads non-finite.
    for (std::int32_t i = 0; !outcome.failed() && i < parametersToVisit(*plugin); ++i) {
        const float value = plugin->parameter(i);
        if (!std::isfinite(value))
            outcome.fail(parameterLabel(*plugin, i) + " reads " + floatText(value) + " after the fuzz");
    }
    outcome.figures.callsFuzzed = made;
    outcome.figure = counted(made, "call") + ", " + counted(TestedPlugin::blocksProcessed(), "block");
    return outcome;
}

}  // namespace

std::unique_ptr<ValidationCheck> makeParameterFuzzCheck()
{
    return std::make_unique<ParameterFuzzCheck>();
}
