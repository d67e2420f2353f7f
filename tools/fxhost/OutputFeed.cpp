/*
 * Writes each processed block of plug-in output to the AudioWriter in routing order. It drops the
 * first skipFrames frames across calls and feeds zeros to output channels routed to none, and a
 * LevelMeter sees exactly the samples written.
 */
#include "OutputFeed.h"

#include "FxError.h"
#include "PluginBuffers.h"

#include "io/AudioFile.h"

#include <algorithm>

OutputFeed::OutputFeed(AudioWriter& writer, const ChannelRouting& routing, std::int64_t skipFrames,
                       std::size_t blockFrames, int pcmBits)
    : writer_(writer),
      routing_(routing),
      skipLeft_(skipFrames),
      silence_(blockFrames, 0.0f),
      channels_(routing.outputs().size()),
      meter_(pcmBits)
{
}

void OutputFeed::write(const PluginBuffers& buffers, std::size_t frames)
{
    // A skip larger than the block eats the block whole: skipping 1000 frames with 512-frame
    // blocks drops the first block and the first 488 frames of the second.
    const auto skip = static_cast<std::size_t>(std::min<std::int64_t>(skipLeft_, static_cast<std::int64_t>(frames)));
    skipLeft_ -= static_cast<std::int64_t>(skip);
    const std::size_t count = frames - skip;
    if (count == 0)
        return;
    for (std::size_t k = 0; k < channels_.size(); ++k) {
        const int output = routing_.outputs()[k];
        channels_[k] = output >= 0 ? buffers.output(output) + skip : silence_.data();
        meter_.add(channels_[k], count);
    }
    if (!writer_.writeChannels(channels_.data(), count)) {
        std::string error;
        writer_.close(error);
        throw failure(error);
    }
    written_ += static_cast<std::int64_t>(count);
}
