/*
 * Runs several plug-ins one after another over each block. The constructor loads them but leaves
 * each stage's events and buffers empty: events must be set and prepare called before process.
 * prepare allocates each stage's buffers and the feeds table that routes the previous stage's
 * outputs. For each block, process copies those outputs into a stage's inputs and then processes
 * that stage in parts split at its automation changes. The wall time spent in the plug-ins'
 * processing calls is added to processing_.
 */
#include "PluginChain.h"

#include "Options.h"
#include "Transport.h"

#include <algorithm>

PluginChain::PluginChain(const std::vector<PluginStage>& stages)
{
    stages_.reserve(stages.size());
    for (const PluginStage& stage : stages) {
        Stage loaded;
        loaded.plugin = std::make_unique<HostedPlugin>(stage.plugin);
        stages_.push_back(std::move(loaded));
    }
}

std::string PluginChain::describe(std::size_t index) const
{
    return stages_.size() == 1 ? "the plug-in" : "plug-in " + std::to_string(index + 1) + " of the chain";
}

std::vector<std::string> PluginChain::prepare(int firstInputs, std::size_t blockFrames)
{
    std::vector<std::string> warnings;
    for (std::size_t i = 0; i < stages_.size(); ++i) {
        Stage& stage = stages_[i];
        const int inputs = PluginBuffers::inputCount(stage.plugin->record());
        const int outputs = PluginBuffers::outputCount(stage.plugin->record());
        // Only the first stage widens its inputs to firstInputs. Later stages get exactly their
        // declared counts, which PluginBuffers raises to at least two.
        stage.buffers = std::make_unique<PluginBuffers>(i == 0 ? std::max(inputs, firstInputs) : inputs, outputs,
                                                        blockFrames);
        if (i == 0)
            continue;
        const int given = PluginBuffers::outputCount(stages_[i - 1].plugin->record());
        // With 2 outputs feeding 4 inputs, feeds are {0, 1, -1, -1}. With a single output they are
        // {0, 0, 0, 0}: one output spread to every input.
        stage.feeds.assign(static_cast<std::size_t>(inputs), -1);
        for (int input = 0; input < inputs; ++input)
            stage.feeds[static_cast<std::size_t>(input)] = input < given ? input : (given == 1 ? 0 : -1);
        const auto range = [](int from, int to) {
            return std::to_string(from) + (to > from ? " to " + std::to_string(to) : "");
        };
        const std::string link = describe(i - 1) + " has " + std::to_string(given) + " outputs, " + describe(i) +
                                 " " + std::to_string(inputs) + " inputs: ";
        // No warning is given for a single output, which is spread rather than silent, nor for
        // dropped outputs when a stage has no inputs. For example, 6 outputs into 2 inputs warns
        // "outputs 3 to 6 are dropped".
        if (given > inputs && inputs > 0)
            warnings.push_back(link + "outputs " + range(inputs + 1, given) + " are dropped");
        else if (inputs > given && given != 1)
            warnings.push_back(link + "inputs " + range(given + 1, inputs) + " get silence");
    }
    return warnings;
}

void PluginChain::feed(std::size_t index, std::size_t frames)
{
    // Called only for index > 0, after the previous stage has processed this block. It copies the
    // first frames of each mapped output.
    const PluginBuffers& from = *stages_[index - 1].buffers;
    Stage& stage = stages_[index];
    for (std::size_t input = 0; input < stage.feeds.size(); ++input) {
        float* to = stage.buffers->input(static_cast<int>(input));
        const int output = stage.feeds[input];
        if (output < 0)
            std::fill_n(to, frames, 0.0f);
        else
            std::copy_n(from.output(output), frames, to);
    }
}

void PluginChain::process(Transport& transport, std::int64_t position, std::size_t frames)
{
    const std::int64_t end = position + static_cast<std::int64_t>(frames);
    for (std::size_t index = 0; index < stages_.size(); ++index) {
        Stage& stage = stages_[index];
        if (index > 0)
            feed(index, frames);
        // Each part ends at the stage's next automation change. A change at sample 300 in a block
        // from 256 to 512 gives parts of 44 and 212 frames, and the second part starts with the
        // new value.
        for (std::int64_t start = position; start < end;) {
            const std::int64_t split = stage.events->splitPoint(start, end);
            const auto count = static_cast<std::int32_t>(split - start);
            // The transport is moved to each part's start before its events and processing, so the
            // plug-in sees the time of the part's first frame.
            transport.at(start);
            stage.events->applyBefore(*stage.plugin, start, count);
            const auto started = std::chrono::steady_clock::now();
            // The offset start - position places the part within the buffers, which hold the whole
            // block from frame 0.
            stage.plugin->process(*stage.buffers, static_cast<std::size_t>(start - position), count);
            processing_ += std::chrono::steady_clock::now() - started;
            start = split;
        }
    }
}
