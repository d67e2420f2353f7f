// The render itself: the input through the plug-in a block at a time, then silence for
// as long as asked. A block is split where an automation point falls, so that every
// value lands on its own frame whatever the block size.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

class HostedPlugin;
class InputFeed;
class OutputFeed;
class PluginBuffers;
class PluginEvents;
class Progress;
class Transport;

class RenderLoop {
public:
    // Everything must outlive the loop.
    RenderLoop(HostedPlugin& plugin, Transport& transport, PluginEvents& events, PluginBuffers& buffers);

    // Runs until the input has ended and silenceFrames more have gone through.
    void run(InputFeed& input, OutputFeed& output, std::int64_t silenceFrames, Progress& progress);

    std::int64_t framesProcessed() const { return position_; }
    std::chrono::steady_clock::duration processingTime() const { return processing_; }

private:
    void processBlock(std::size_t frames);

    HostedPlugin& plugin_;
    Transport& transport_;
    PluginEvents& events_;
    PluginBuffers& buffers_;
    std::int64_t position_ = 0;
    std::chrono::steady_clock::duration processing_{};
};
