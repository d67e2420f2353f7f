// In-place buffers against separate ones: three instances set alike are fed the same
// blocks, two with separate input and output buffers, one with its outputs as its inputs
// (as hosts process in place). Where the two separate ones agree (the plug-in is
// deterministic), the one in place must put out exactly the same samples.
#include "CheckSupport.h"
#include "Checks.h"

#include <utility>

namespace {

using namespace checksupport;

constexpr int kMaxBlock = 512;
constexpr int kBlockSizes[] = {1, 7, 32, 64, 100, 256, 511, 512};

class InPlaceCheck final : public ValidationCheck {
public:
    std::string name() const override { return "in-place buffers"; }
    CheckOutcome run(const ValidationSettings& settings) override;
};

CheckOutcome InPlaceCheck::run(const ValidationSettings& settings)
{
    CheckOutcome outcome;
    ValidationRandom random = ValidationRandom::forCheck(settings.seed, name());
    auto separate = startedPlugin(settings, 44100.0f, kMaxBlock);
    if (!separate->hasReplacing()) {
        outcome.skip("the plug-in has no replacing call, and accumulating in place adds the input");
        return outcome;
    }
    MatchedInstances matched(std::move(separate), settings, random, kMaxBlock);
    AudioBuffers& a = matched.referenceBuffers;
    AudioBuffers& b = matched.againBuffers;
    AudioBuffers& c = matched.otherBuffers;
    const int outputs = matched.reference->outputCount();
    const std::int64_t blocks = settings.scaled(300, 8);
    for (std::int64_t block = 0; block < blocks; ++block) {
        if (block % 100 == 0)
            settings.noteWhere("block " + std::to_string(block) + " of " + std::to_string(blocks));
        const int frames = random.pick(kBlockSizes);
        matched.feedNoise(random, frames);
        c.copyInputsToOutputs(frames);
        matched.reference->processReplacing(a.inputs(), a.outputs(), frames);
        matched.again->processReplacing(b.inputs(), b.outputs(), frames);
        matched.other->processReplacing(c.inPlaceInputs(), c.outputs(), frames);
        if (!firstDifference(a, b, outputs, frames).empty()) {
            outcome.skip("two instances fed the same blocks differ (the plug-in is not deterministic), at block " +
                         std::to_string(block));
            return outcome;
        }
        const std::string difference = firstDifference(a, c, outputs, frames);
        if (!difference.empty()) {
            outcome.fail("processing in place differs from separate buffers at block " + std::to_string(block) +
                         " of " + std::to_string(frames) + " frames, " + difference);
            return outcome;
        }
    }
    outcome.figure = counted(static_cast<std::uint64_t>(blocks), "block") + " in place, the same as with separate buffers";
    return outcome;
}

}  // namespace

std::unique_ptr<ValidationCheck> makeInPlaceCheck()
{
    return std::make_unique<InPlaceCheck>();
}
