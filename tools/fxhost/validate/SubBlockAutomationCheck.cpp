// Sub-block automation: parameters changed between blocks of 32 frames, as hosts that
// split their blocks at automation points call, from jumps across the whole range to
// small steps. Every output sample must be finite.
#include "CheckSupport.h"
#include "Checks.h"

#include <vector>

namespace {

using namespace checksupport;

// Every processed block has exactly this many frames, and the buffers are sized for this many
// only.
constexpr int kFrames = 32;

class SubBlockAutomationCheck final : public ValidationCheck {
public:
    std::string name() const override { return "sub-block automation"; }
    CheckOutcome run(const ValidationSettings& settings) override;
};

CheckOutcome SubBlockAutomationCheck::run(const ValidationSettings& settings)
{
    CheckOutcome outcome;
    ValidationRandom random = ValidationRandom::forCheck(settings.seed, name());
    // A 512-frame block size is announced, but processing uses 32-frame blocks, like a host that
    // splits its blocks at automation points.
    auto plugin = startedPlugin(settings, 44100.0f, 512);
    AudioBuffers buffers = buffersFor(*plugin, kFrames);
    const int count = parametersToVisit(*plugin);
    // Two seconds of audio at strictness 5.
    const std::int64_t blocks = settings.scaled(2.0 * 44100.0 / kFrames, 16);
    std::uint64_t changes = 0;
    // The last value this check set for each parameter; steps start from 0.5 for a parameter it
    // has not touched yet.
    std::vector<float> values(static_cast<std::size_t>(count), 0.5f);
    for (std::int64_t block = 0; block < blocks; ++block) {
        // The location note is refreshed only every 1000 blocks; a failure still reports its exact
        // block.
        if (block % 1000 == 0)
            settings.noteWhere("block " + std::to_string(block) + " of " + std::to_string(blocks));
        // With no parameters nothing is changed, which also keeps below from being asked for a
        // number under 0.
        const int changed = count > 0 ? static_cast<int>(random.between(1, 4)) : 0;
        for (int k = 0; k < changed; ++k) {
            const auto index = static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(count)));
            float& value = values[static_cast<std::size_t>(index)];
            // A jump to an end, a random value anywhere, or a small step of at most 0.02 kept
            // within 0..1.
            switch (random.below(3)) {
            case 0: value = random.chance(0.5) ? 0.0f : 1.0f; break;
            case 1: value = random.unit(); break;
            default: value = std::min(1.0f, std::max(0.0f, value + 0.02f * random.signedUnit())); break;
            }
            plugin->setParameter(index, value);
            ++changes;
        }
        buffers.fillInputsWithNoise(random, 0.5f, kFrames);
        plugin->process(buffers.inputs(), buffers.outputs(), kFrames);
        const std::string bad = buffers.nonFiniteOutput(plugin->outputCount(), kFrames);
        if (!bad.empty()) {
            outcome.fail(bad + " of block " + std::to_string(block));
            return outcome;
        }
    }
    outcome.figure = counted(static_cast<std::uint64_t>(blocks), "block") + " of 32 frames, " +
                     counted(changes, "parameter change");
    return outcome;
}

}  // namespace

std::unique_ptr<ValidationCheck> makeSubBlockAutomationCheck()
{
    return std::make_unique<SubBlockAutomationCheck>();
}
