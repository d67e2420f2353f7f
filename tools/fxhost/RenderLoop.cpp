#include "RenderLoop.h"

#include "HostedPlugin.h"
#include "InputFeed.h"
#include "OutputFeed.h"
#include "PluginBuffers.h"
#include "PluginEvents.h"
#include "Progress.h"
#include "Transport.h"

#include <algorithm>

RenderLoop::RenderLoop(HostedPlugin& plugin, Transport& transport, PluginEvents& events, PluginBuffers& buffers)
    : plugin_(plugin), transport_(transport), events_(events), buffers_(buffers)
{
}

void RenderLoop::run(InputFeed& input, OutputFeed& output, std::int64_t silenceFrames, Progress& progress)
{
    const std::size_t block = buffers_.blockFrames();
    std::int64_t silenceLeft = silenceFrames;
    for (;;) {
        std::size_t frames = input.fill(buffers_, block);
        if (frames < block && silenceLeft > 0) {
            // The silence after the input, in the same block where the input ended.
            const auto silent =
                static_cast<std::size_t>(std::min<std::int64_t>(silenceLeft, static_cast<std::int64_t>(block - frames)));
            frames += silent;
            silenceLeft -= static_cast<std::int64_t>(silent);
        }
        if (frames == 0)
            break;
        processBlock(frames);
        output.write(buffers_, frames);
        position_ += static_cast<std::int64_t>(frames);
        progress.update(position_);
    }
}

void RenderLoop::processBlock(std::size_t frames)
{
    const std::int64_t end = position_ + static_cast<std::int64_t>(frames);
    for (std::int64_t start = position_; start < end;) {
        const std::int64_t split = events_.splitPoint(start, end);
        const auto count = static_cast<std::int32_t>(split - start);
        transport_.at(start);
        events_.applyBefore(plugin_, start, count);
        const auto started = std::chrono::steady_clock::now();
        plugin_.process(buffers_, static_cast<std::size_t>(start - position_), count);
        processing_ += std::chrono::steady_clock::now() - started;
        start = split;
    }
}
