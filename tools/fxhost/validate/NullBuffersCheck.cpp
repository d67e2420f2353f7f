// Null buffers and odd frame counts: blocks whose input pointer array is null, or one of
// whose input channels is null (hosts hand an instrument or an unconnected input so),
// and blocks of a negative number of frames, with valid ones in between. The plug-in
// must survive each, leave its outputs finite and process normally afterwards.
#include "CheckSupport.h"
#include "Checks.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using namespace checksupport;

constexpr int kBlock = 256;

class NullBuffersCheck final : public ValidationCheck {
public:
    std::string name() const override { return "null buffers"; }
    CheckOutcome run(const ValidationSettings& settings) override;
};

CheckOutcome NullBuffersCheck::run(const ValidationSettings& settings)
{
    CheckOutcome outcome;
    ValidationRandom random = ValidationRandom::forCheck(settings.seed, name());
    auto plugin = startedPlugin(settings, 44100.0f, kBlock);
    AudioBuffers buffers = buffersFor(*plugin, kBlock);
    const int outputs = plugin->outputCount();
    std::vector<float*> inputs(buffers.inputs(), buffers.inputs() + buffers.inputCount());
    const std::int64_t rounds = settings.scaled(40, 4);
    std::uint64_t odd = 0;
    for (std::int64_t round = 0; round < rounds; ++round) {
        std::string what;
        buffers.fillInputsWithNoise(random, 0.5f, kBlock);
        buffers.fillOutputs(0.0f, kBlock);
        const std::uint32_t kind = random.below(4);
        std::vector<float*> holed = inputs;
        std::int32_t frames = kBlock;
        float** given = holed.data();
        switch (kind) {
        case 0:
            what = "a block with a null input array";
            given = nullptr;
            break;
        case 1: {
            const auto channel = random.below(static_cast<std::uint32_t>(holed.size()));
            holed[channel] = nullptr;
            what = "a block with input " + std::to_string(channel + 1) + " null";
            break;
        }
        case 2: {
            static constexpr std::int32_t kFrames[] = {-1, -512, std::numeric_limits<std::int32_t>::min()};
            frames = random.pick(kFrames);
            what = "a block of " + std::to_string(frames) + " frames";
            break;
        }
        default:
            std::fill(holed.begin(), holed.end(), nullptr);
            what = "a block with every input null";
            break;
        }
        settings.noteWhere(what);
        plugin->process(given, buffers.outputs(), frames);
        ++odd;
        std::string bad = buffers.nonFiniteOutput(outputs, kBlock);
        if (bad.empty()) {
            // And a normal block after it.
            settings.noteWhere("a normal block after " + what);
            buffers.fillInputsWithNoise(random, 0.5f, kBlock);
            plugin->process(buffers.inputs(), buffers.outputs(), kBlock);
            bad = buffers.nonFiniteOutput(outputs, kBlock);
            if (!bad.empty())
                bad += " in the block after";
        }
        if (!bad.empty()) {
            outcome.fail(bad + " " + what);
            return outcome;
        }
    }
    outcome.figure = counted(odd, "block") + " with null inputs or negative frame counts, each followed by a normal one";
    return outcome;
}

}  // namespace

std::unique_ptr<ValidationCheck> makeNullBuffersCheck()
{
    return std::make_unique<NullBuffersCheck>();
}
