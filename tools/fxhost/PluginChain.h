// The plug-ins a render runs, in series. Each has its own automation, MIDI and buffers;
// after it has processed a block, its outputs are copied to the next one's inputs: output
// i to input i, a single output to every input, silence where there is no output.
#pragma once

#include "HostedPlugin.h"
#include "PluginBuffers.h"
#include "PluginEvents.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct PluginStage;
class Transport;

class PluginChain {
public:
    struct Stage {
        std::unique_ptr<HostedPlugin> plugin;
        std::unique_ptr<PluginEvents> events;
        std::unique_ptr<PluginBuffers> buffers;
        std::vector<int> feeds;  // for each input, the previous plug-in's output it takes, or -1
    };

    // Loads every library; throws FxError for one that is no plug-in.
    explicit PluginChain(const std::vector<PluginStage>& stages);

    std::size_t size() const { return stages_.size(); }
    Stage& stage(std::size_t index) { return stages_[index]; }
    HostedPlugin& first() { return *stages_.front().plugin; }
    HostedPlugin& last() { return *stages_.back().plugin; }
    // "the plug-in", or "plug-in 2 of the chain": for messages.
    std::string describe(std::size_t index) const;

    // Allocates the buffers once every plug-in is open and set up, and links each plug-in
    // to the one before it; the first gets at least firstInputs input buffers. Answers a
    // warning for each link that drops outputs or leaves inputs silent.
    std::vector<std::string> prepare(int firstInputs, std::size_t blockFrames);

    PluginBuffers& inputBuffers() { return *stages_.front().buffers; }
    const PluginBuffers& outputBuffers() const { return *stages_.back().buffers; }

    // Runs the first frames of the buffers through every plug-in in turn, the block split
    // where each plug-in's automation says; the transport is at position before each part.
    void process(Transport& transport, std::int64_t position, std::size_t frames);

    std::chrono::steady_clock::duration processingTime() const { return processing_; }

private:
    void feed(std::size_t index, std::size_t frames);

    std::vector<Stage> stages_;
    std::chrono::steady_clock::duration processing_{};
};
