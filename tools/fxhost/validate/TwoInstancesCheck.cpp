// main called twice in one process: two effects side by side, independent. The records
// differ; parameters set on one leave the other's as they were; and an instance
// processing beside another (fed other audio, set otherwise) puts out what an
// instance alone puts out, where the plug-in is deterministic (two lone runs agree).
#include "CheckSupport.h"
#include "Checks.h"

#include <vector>

namespace {

using namespace checksupport;

// Every instance here processes blocks of 256 frames, so render's output grows by 256 samples per
// output channel per block.
constexpr int kBlock = 256;

class TwoInstancesCheck final : public ValidationCheck {
public:
    std::string name() const override { return "two instances"; }
    CheckOutcome run(const ValidationSettings& settings) override;
};

// Draws count values in [0, 1) from the given stream; because the draw order is fixed, the same
// check seed gives the same parameter settings.
std::vector<float> randomValues(ValidationRandom& random, int count)
{
    std::vector<float> values(static_cast<std::size_t>(count));
    for (float& value : values)
        value = random.unit();
    return values;
}

// Sets parameter i to values[i], so values.size() decides how many parameters are touched.
void setAll(TestedPlugin& plugin, const std::vector<float>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        plugin.setParameter(static_cast<std::int32_t>(i), values[i]);
}

// Reads what the plug-in reports back rather than what was set, so a plug-in that quantizes values
// still compares equal to itself.
std::vector<float> readAll(TestedPlugin& plugin, int count)
{
    std::vector<float> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        values[static_cast<std::size_t>(i)] = plugin.parameter(i);
    return values;
}

// The outputs of blocks of noise from the seed, set to the values; a second instance,
// when given, processes other noise set to its own values block by block beside it.
std::vector<float> render(const ValidationSettings& settings, const std::vector<float>& values, int blocks,
                          std::uint64_t noiseSeed, bool withNeighbour)
{
    // The tested instance runs at 44100 Hz in both renders, so the alone and beside renders differ
    // only in whether a neighbour is present.
    auto plugin = startedPlugin(settings, 44100.0f, kBlock);
    setAll(*plugin, values);
    std::unique_ptr<TestedPlugin> neighbour;
    // The neighbour's parameter values and its noise both come from seed + 1, a stream apart from
    // the tested instance's noise; the stream is made even when there is no neighbour and then
    // goes unused.
    ValidationRandom other(noiseSeed + 1);
    if (withNeighbour) {
        // Started at 48000 Hz with other random values, and later fed louder noise, so state
        // shared between the two instances would show in the tested instance's output.
        neighbour = startedPlugin(settings, 48000.0f, kBlock);
        setAll(*neighbour, randomValues(other, static_cast<int>(values.size())));
    }
    AudioBuffers buffers = buffersFor(*plugin, kBlock);
    AudioBuffers neighbourBuffers = buffersFor(*plugin, kBlock);
    ValidationRandom noise(noiseSeed);
    std::vector<float> out;
    // Each block the tested instance processes first and the neighbour right after, interleaving
    // their calls. Output is kept channel after channel: with 2 outputs and 3 blocks, out holds 2
    // x 3 x 256 = 1536 samples.
    for (int block = 0; block < blocks; ++block) {
        buffers.fillInputsWithNoise(noise, 0.5f, kBlock);
        plugin->process(buffers.inputs(), buffers.outputs(), kBlock);
        // The max with 0 keeps a negative output count from adding any samples.
        for (int c = 0; c < std::max(plugin->outputCount(), 0); ++c)
            out.insert(out.end(), buffers.output(c), buffers.output(c) + kBlock);
        if (neighbour) {
            neighbourBuffers.fillInputsWithNoise(other, 1.0f, kBlock);
            neighbour->process(neighbourBuffers.inputs(), neighbourBuffers.outputs(), kBlock);
        }
    }
    return out;
}

// Leaves at on the first index where the samples differ; when one vector is a prefix of the other,
// at ends at the shorter length and the result is false.
bool same(const std::vector<float>& a, const std::vector<float>& b, std::size_t& at)
{
    for (at = 0; at < a.size() && at < b.size(); ++at) {
        if (!sameSample(a[at], b[at]))
            return false;
    }
    return a.size() == b.size();
}

CheckOutcome TwoInstancesCheck::run(const ValidationSettings& settings)
{
    CheckOutcome outcome;
    ValidationRandom random = ValidationRandom::forCheck(settings.seed, name());
    {
        // Both instances live in this scope only, so they are gone before the renders below load
        // fresh ones.
        TestedPlugin a(settings.plugin);
        TestedPlugin b(settings.plugin);
        if (a.effect() == b.effect()) {
            outcome.fail("main answered the same record twice");
            return outcome;
        }
        // Different sample rates put the two instances in unlike states before their parameters
        // are compared.
        a.start(44100.0f, kBlock);
        b.start(48000.0f, kBlock);
        const int count = parametersToVisit(a);
        setAll(a, randomValues(random, count));
        // a's values are read before and after b is set; any value that changed is reported with
        // its label, and only the first such change is reported.
        const std::vector<float> aBefore = readAll(a, count);
        setAll(b, randomValues(random, count));
        const std::vector<float> aAfter = readAll(a, count);
        for (int i = 0; i < count; ++i) {
            if (!sameSample(aBefore[static_cast<std::size_t>(i)], aAfter[static_cast<std::size_t>(i)])) {
                outcome.fail("setting the second instance's parameters changed the first's " +
                             parameterLabel(a, i) + " from " + floatText(aBefore[static_cast<std::size_t>(i)]) +
                             " to " + floatText(aAfter[static_cast<std::size_t>(i)]));
                return outcome;
            }
        }
    }

    int count = 0;
    {
        // A fresh instance only to learn how many parameters to visit; it is released before
        // render starts its own.
        TestedPlugin probe(settings.plugin);
        count = parametersToVisit(probe);
    }
    const std::vector<float> values = randomValues(random, count);
    // At strictness 5 this is 64 blocks; strictness 7 gives 64 x 4 = 256; strictness 1 gives 4,
    // the floor; 4096 is the cap.
    const int blocks = static_cast<int>(std::min<std::int64_t>(settings.scaled(64, 4), 4096));
    // Drawn after the values, so all three renders below share one noise sequence and one set of
    // parameter values.
    const std::uint64_t noiseSeed = random.next();
    const std::vector<float> alone = render(settings, values, blocks, noiseSeed, false);
    const std::vector<float> againAlone = render(settings, values, blocks, noiseSeed, false);
    std::size_t at = 0;
    // A plug-in whose two lone runs disagree cannot be judged beside a neighbour, so the check
    // ends here with its verdict still pass and the figure saying why.
    if (!same(alone, againAlone, at)) {
        outcome.figure = "two records, parameters apart; output not compared: two instances alone differ "
                         "(the plug-in is not deterministic)";
        return outcome;
    }
    settings.noteWhere("processing beside another instance");
    const std::vector<float> beside = render(settings, values, blocks, noiseSeed, true);
    if (!same(alone, beside, at)) {
        outcome.fail("an instance processing beside another put out other samples than one alone, from sample " +
                     std::to_string(at) + " of " + std::to_string(blocks) + " blocks on");
        return outcome;
    }
    outcome.figure = "two records, parameters apart, " + counted(static_cast<std::uint64_t>(blocks), "block") +
                     " beside another instance as alone";
    return outcome;
}

}  // namespace

std::unique_ptr<ValidationCheck> makeTwoInstancesCheck()
{
    return std::make_unique<TwoInstancesCheck>();
}
