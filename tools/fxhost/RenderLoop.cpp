/*
 * Drives the chain block by block. Each pass fills the chain's input buffers from the feed, counts
 * a short block's remainder as silence while silence remains, processes at the running position
 * and writes the outputs. The first pass with no frames ends the loop.
 */
#include "RenderLoop.h"

#include "InputFeed.h"
#include "OutputFeed.h"
#include "PluginChain.h"
#include "Progress.h"

#include <algorithm>

RenderLoop::RenderLoop(PluginChain& chain, Transport& transport) : chain_(chain), transport_(transport) {}

void RenderLoop::run(InputFeed& input, OutputFeed& output, std::int64_t silenceFrames, Progress& progress)
{
    PluginBuffers& inputs = chain_.inputBuffers();
    const std::size_t block = inputs.blockFrames();
    std::int64_t silenceLeft = silenceFrames;
    for (;;) {
        std::size_t frames = input.fill(inputs, block);
        if (frames < block && silenceLeft > 0) {
            // The silence after the input, in the same block where the input ended.
            const auto silent =
                static_cast<std::size_t>(std::min<std::int64_t>(silenceLeft, static_cast<std::int64_t>(block - frames)));
            frames += silent;
            silenceLeft -= static_cast<std::int64_t>(silent);
        }
        if (frames == 0)
            break;
        chain_.process(transport_, position_, frames);
        output.write(chain_.outputBuffers(), frames);
        position_ += static_cast<std::int64_t>(frames);
        progress.update(position_);
    }
}
