// The render itself: the input through the plug-ins a block at a time, then silence for
// as long as asked.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

class InputFeed;
class OutputFeed;
class PluginChain;
class Progress;
class Transport;

class RenderLoop {
public:
    // Everything must outlive the loop; the chain is prepared.
    RenderLoop(PluginChain& chain, Transport& transport);

    // Runs until the input has ended and silenceFrames more have gone through.
    void run(InputFeed& input, OutputFeed& output, std::int64_t silenceFrames, Progress& progress);

    std::int64_t framesProcessed() const { return position_; }

private:
    PluginChain& chain_;
    Transport& transport_;
    std::int64_t position_ = 0;
};
