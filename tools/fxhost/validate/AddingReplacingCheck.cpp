// The accumulating call against the replacing one, where the plug-in has both: two
// instances set alike are fed the same blocks, one replacing its outputs, one adding to
// outputs that hold other audio; what the adding one's outputs gained must be what the
// replacing one put out (within the rounding of one addition). A third instance,
// replacing too, tells whether the plug-in is deterministic enough to compare at all.
#include "CheckSupport.h"
#include "Checks.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

using namespace checksupport;

constexpr int kMaxBlock = 512;
constexpr int kBlockSizes[] = {1, 16, 64, 128, 333, 512};

class AddingReplacingCheck final : public ValidationCheck {
public:
    std::string name() const override { return "adding and replacing"; }
    CheckOutcome run(const ValidationSettings& settings) override;
};

CheckOutcome AddingReplacingCheck::run(const ValidationSettings& settings)
{
    CheckOutcome outcome;
    ValidationRandom random = ValidationRandom::forCheck(settings.seed, name());
    auto replacing = startedPlugin(settings, 44100.0f, kMaxBlock);
    if (!replacing->hasReplacing() || !replacing->hasAdding()) {
        outcome.skip(replacing->hasReplacing() ? "the plug-in has no accumulating call"
                                               : "the plug-in has no replacing call");
        return outcome;
    }
    MatchedInstances matched(std::move(replacing), settings, random, kMaxBlock);
    AudioBuffers& a = matched.referenceBuffers;
    AudioBuffers& b = matched.againBuffers;
    AudioBuffers& c = matched.otherBuffers;
    const int outputs = matched.reference->outputCount();
    std::vector<float> before(static_cast<std::size_t>(c.outputCount()) * kMaxBlock);
    const std::int64_t blocks = settings.scaled(300, 8);
    for (std::int64_t block = 0; block < blocks; ++block) {
        if (block % 100 == 0)
            settings.noteWhere("block " + std::to_string(block) + " of " + std::to_string(blocks));
        const int frames = random.pick(kBlockSizes);
        matched.feedNoise(random, frames);
        c.fillOutputsWithNoise(random, 0.25f, frames);
        for (int ch = 0; ch < c.outputCount(); ++ch)
            std::copy(c.output(ch), c.output(ch) + frames, before.begin() + ch * kMaxBlock);
        matched.reference->processReplacing(a.inputs(), a.outputs(), frames);
        matched.again->processReplacing(b.inputs(), b.outputs(), frames);
        matched.other->processAdding(c.inputs(), c.outputs(), frames);
        if (!firstDifference(a, b, outputs, frames).empty()) {
            outcome.skip("two instances fed the same blocks differ (the plug-in is not deterministic), at block " +
                         std::to_string(block));
            return outcome;
        }
        for (int ch = 0; ch < std::min(outputs, c.outputCount()); ++ch) {
            for (int i = 0; i < frames; ++i) {
                const float old = before[static_cast<std::size_t>(ch * kMaxBlock + i)];
                const float replaced = a.output(ch)[i];
                const float added = c.output(ch)[i];
                const float gained = added - old;
                // One addition rounds by half a unit in the last place of the sum, and the
                // subtraction by as much again.
                const float tolerance = 2.5e-7f * (std::fabs(old) + std::fabs(replaced) + std::fabs(added)) + 1e-30f;
                const bool agree = (std::isnan(replaced) && std::isnan(added)) ||
                                   std::fabs(gained - replaced) <= tolerance;
                if (!agree) {
                    outcome.fail("at block " + std::to_string(block) + ", output " + std::to_string(ch + 1) +
                                 ", frame " + std::to_string(i) + " the accumulating call added " + floatText(gained) +
                                 " to " + floatText(old) + " where the replacing one put out " + floatText(replaced));
                    return outcome;
                }
            }
        }
    }
    outcome.figure = counted(static_cast<std::uint64_t>(blocks), "block") +
                     " accumulated onto other audio, the same as replaced";
    return outcome;
}

}  // namespace

std::unique_ptr<ValidationCheck> makeAddingReplacingCheck()
{
    return std::make_unique<AddingReplacingCheck>();
}
