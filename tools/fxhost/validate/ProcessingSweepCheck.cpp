// The processing sweep: every sample rate from 8 kHz to 192 kHz with every block size
// from 0 to 8192 frames, twice: once suspended and resumed around each change of rate
// and block size as hosts do, once running on with the largest block size announced
// and the rate changed under it. Each combination takes the next of four settings of
// every parameter in turn: as the plug-in starts, all at 0, all at 1, all at random.
// Every output sample must be finite.
#include "CheckSupport.h"
#include "Checks.h"

#include <vector>

namespace {

using namespace checksupport;

constexpr float kRates[] = {8000.0f, 11025.0f, 22050.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f};
constexpr int kBlockSizes[] = {0, 1, 7, 64, 511, 512, 4096, 8192};
constexpr int kLargestBlock = 8192;

class ProcessingSweepCheck final : public ValidationCheck {
public:
    std::string name() const override { return "processing sweep"; }
    CheckOutcome run(const ValidationSettings& settings) override;
};

// Blocks per rate and block size: many small ones, fewer large ones.
std::int64_t blocksFor(const ValidationSettings& settings, int blockSize)
{
    const double base = blockSize <= 64 ? 32.0 : blockSize <= 512 ? 16.0 : 4.0;
    return settings.scaled(base, 2);
}

CheckOutcome ProcessingSweepCheck::run(const ValidationSettings& settings)
{
    CheckOutcome outcome;
    ValidationRandom random = ValidationRandom::forCheck(settings.seed, name());
    int combinations = 0;
    for (const bool suspendBetween : {true, false}) {
        TestedPlugin plugin(settings.plugin);
        AudioBuffers buffers = buffersFor(plugin, kLargestBlock);
        settings.noteWhere(std::string("opening at ") + floatText(kRates[0]) + " Hz in blocks of " +
                           std::to_string(suspendBetween ? kBlockSizes[0] : kLargestBlock) + " frames");
        if (suspendBetween) {
            plugin.open(kRates[0], kBlockSizes[0]);
        } else {
            plugin.open(kRates[0], kLargestBlock);
            plugin.resume();
        }
        std::vector<float> initial;
        for (int i = 0; i < parametersToVisit(plugin); ++i)
            initial.push_back(plugin.parameter(i));
        for (const float rate : kRates) {
            for (const int blockSize : kBlockSizes) {
                const int kind = combinations % 4;
                const char* setting = kind == 1 ? ", every parameter at 0"
                                      : kind == 2 ? ", every parameter at 1"
                                      : kind == 3 ? ", parameters at random"
                                                  : "";
                ++combinations;
                settings.noteWhere(floatText(rate) + " Hz in blocks of " + std::to_string(blockSize) + " frames" +
                                   setting + (suspendBetween ? "" : ", the rate changed while running"));
                if (suspendBetween) {
                    if (plugin.resumed())
                        plugin.suspend();
                    plugin.setSampleRate(rate);
                    plugin.setBlockSize(blockSize);
                    plugin.resume();
                } else if (blockSize == kBlockSizes[0]) {
                    plugin.setSampleRate(rate);
                }
                for (int i = 0; i < static_cast<int>(initial.size()); ++i)
                    plugin.setParameter(i, kind == 0   ? initial[static_cast<std::size_t>(i)]
                                           : kind == 1 ? 0.0f
                                           : kind == 2 ? 1.0f
                                                       : random.unit());
                const std::int64_t blocks = blocksFor(settings, blockSize);
                for (std::int64_t block = 0; block < blocks; ++block) {
                    buffers.fillInputsWithNoise(random, 0.5f, blockSize);
                    plugin.process(buffers.inputs(), buffers.outputs(), blockSize);
                    const std::string bad = buffers.nonFiniteOutput(plugin.outputCount(), blockSize);
                    if (!bad.empty()) {
                        outcome.fail(bad + " at " + floatText(rate) + " Hz in blocks of " + std::to_string(blockSize) +
                                     setting + (suspendBetween ? "" : " (rate changed while running)"));
                        return outcome;
                    }
                }
            }
        }
    }
    outcome.figures.combinations = combinations;
    outcome.figure = std::to_string(combinations) + " rate/block combinations, " +
                     counted(TestedPlugin::blocksProcessed(), "block");
    return outcome;
}

}  // namespace

std::unique_ptr<ValidationCheck> makeProcessingSweepCheck()
{
    return std::make_unique<ProcessingSweepCheck>();
}
