// The plug-in's outputs into the output file as the routing says, less the first frames
// its latency delays; levels are measured on what is written.
#pragma once

#include "ChannelRouting.h"
#include "LevelMeter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class AudioWriter;
class PluginBuffers;

class OutputFeed {
public:
    // The writer and the routing must outlive the feed. pcmBits: see LevelMeter.
    OutputFeed(AudioWriter& writer, const ChannelRouting& routing, std::int64_t skipFrames, std::size_t blockFrames,
               int pcmBits);

    // Writes the first frames of the output buffers; throws FxError when that fails.
    void write(const PluginBuffers& buffers, std::size_t frames);

    std::int64_t framesWritten() const { return written_; }
    const LevelMeter& meter() const { return meter_; }

private:
    AudioWriter& writer_;
    const ChannelRouting& routing_;
    std::int64_t skipLeft_;
    std::vector<float> silence_;
    std::vector<const float*> channels_;
    std::int64_t written_ = 0;
    LevelMeter meter_;
};
