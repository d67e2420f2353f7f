// How far a render runs beyond its input: the plug-in's latency, taken out of the
// output's start and made up at its end, and the tail after the input, which --tail
// sets or else the plug-in tells. Both are held to at most a minute.
#pragma once

#include <cstdint>

class HostedPlugin;
struct Options;

struct RenderExtent {
    std::int64_t latencyFrames = 0;  // dropped from the output's start
    std::int64_t tailFrames = 0;

    std::int64_t silenceFrames() const { return latencyFrames + tailFrames; }
};

// Asks the plug-in, after it was resumed; warns about answers it does not use.
RenderExtent renderExtent(HostedPlugin& plugin, const Options& options, int fileSampleRate);
