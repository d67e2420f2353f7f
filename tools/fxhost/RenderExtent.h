// How far a render runs beyond its input: the plug-ins' latency, taken out of the
// output's start and made up at its end, and the tail after the input, which --tail
// sets or else the plug-ins tell. Each plug-in's latency and tail are held to at most a
// minute; a chain's are the sums of its plug-ins'.
#pragma once

#include <cstdint>

class PluginChain;
struct Options;

struct RenderExtent {
    std::int64_t latencyFrames = 0;  // dropped from the output's start
    std::int64_t tailFrames = 0;

    std::int64_t silenceFrames() const { return latencyFrames + tailFrames; }
};

// Asks the plug-ins, after they were resumed; warns about answers it does not use.
RenderExtent renderExtent(PluginChain& chain, const Options& options, int sampleRate);
