// Load and unload cycling. Cold: the library loaded, its effect started, opened,
// resumed, given a few blocks and closed, and the library unloaded, again and again.
// Warm: the library kept loaded by one instance while other effects are created and
// closed repeatedly. Every record must agree with the first (unique ID, counts) and
// every block come out finite. A plug-in that cannot be started at all stops the run.
#include "CheckSupport.h"
#include "Checks.h"

namespace {

using namespace checksupport;

class LoadCycleCheck final : public ValidationCheck {
public:
    std::string name() const override { return "load and unload"; }
    CheckOutcome run(const ValidationSettings& settings) override;

private:
    // One instance's life; false (with the outcome failed) when something went wrong.
    bool cycle(const ValidationSettings& settings, ValidationRandom& random, CheckOutcome& outcome,
               const char* kind, std::int64_t number);

    bool haveFirst_ = false;
    AEffect first_{};
};

bool LoadCycleCheck::cycle(const ValidationSettings& settings, ValidationRandom& random, CheckOutcome& outcome,
                           const char* kind, std::int64_t number)
{
    const std::string where = std::string(kind) + " cycle " + std::to_string(number + 1);
    settings.noteWhere(where);
    TestedPlugin plugin(settings.plugin);
    const AEffect& record = plugin.record();
    if (!haveFirst_) {
        first_ = record;
        haveFirst_ = true;
    } else if (record.uniqueID != first_.uniqueID || record.numParams != first_.numParams ||
               record.numPrograms != first_.numPrograms || record.numInputs != first_.numInputs ||
               record.numOutputs != first_.numOutputs) {
        outcome.fail(where + ": the record differs from the first one's (unique ID, parameter, program or "
                             "channel count)");
        return false;
    }
    plugin.start(44100.0f, 512);
    AudioBuffers buffers = buffersFor(plugin, 512);
    for (int block = 0; block < 3; ++block) {
        buffers.fillInputsWithNoise(random, 0.5f, 512);
        plugin.process(buffers.inputs(), buffers.outputs(), 512);
        const std::string bad = buffers.nonFiniteOutput(plugin.outputCount(), 512);
        if (!bad.empty()) {
            outcome.fail(where + ": " + bad);
            return false;
        }
    }
    return true;
}

CheckOutcome LoadCycleCheck::run(const ValidationSettings& settings)
{
    CheckOutcome outcome;
    ValidationRandom random = ValidationRandom::forCheck(settings.seed, name());
    haveFirst_ = false;
    // The first load tells whether there is a plug-in at all.
    try {
        TestedPlugin probe(settings.plugin);
    } catch (const PluginStartError& error) {
        outcome.fail(error.what());
        outcome.stopsRun = true;
        return outcome;
    }
    const std::int64_t cold = std::min<std::int64_t>(settings.scaled(8), 200);
    const std::int64_t warm = std::min<std::int64_t>(settings.scaled(40), 2000);
    std::int64_t coldDone = 0;
    for (; coldDone < cold; ++coldDone) {
        if (!cycle(settings, random, outcome, "cold", coldDone))
            return outcome;
    }
    TestedPlugin keeper(settings.plugin);
    std::int64_t warmDone = 0;
    for (; warmDone < warm; ++warmDone) {
        if (!cycle(settings, random, outcome, "warm", warmDone))
            return outcome;
    }
    outcome.figure = counted(static_cast<std::uint64_t>(coldDone), "cold cycle") + " (library loaded and unloaded), " +
                     counted(static_cast<std::uint64_t>(warmDone), "warm cycle") + " (library kept)";
    return outcome;
}

}  // namespace

std::unique_ptr<ValidationCheck> makeLoadCycleCheck()
{
    return std::make_unique<LoadCycleCheck>();
}
