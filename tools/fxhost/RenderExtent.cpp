/*
 * Works out how many frames of latency to drop and how many frames of tail to add after the input,
 * summing both over the chain's stages. A stage's latency counts only with latency compensation on
 * and only within 0 to one minute of frames; otherwise it is warned about and counted as 0. Tails
 * are asked for only without --tail, which replaces the sum with its seconds rounded to frames.
 */
#include "RenderExtent.h"

#include "HostedPlugin.h"
#include "Options.h"
#include "PluginChain.h"
#include "Warning.h"

#include "host/EffectOpcodes.h"

#include <cmath>

namespace {

constexpr double kLongestSeconds = 60.0;

std::int64_t latencyOf(PluginChain& chain, std::size_t index, std::int64_t longest)
{
    const std::int32_t latency = chain.stage(index).plugin->record().initialDelay;
    if (latency >= 0 && latency <= longest)
        return latency;
    warn(chain.describe(index) + "'s latency of " + std::to_string(latency) + " frames is not taken out (0 to " +
         std::to_string(longest) + " are)");
    return 0;
}

std::int64_t tailOf(PluginChain& chain, std::size_t index, std::int64_t longest)
{
    // 1 means no tail; 0 that the plug-in does not say.
    const VstIntPtr tail = chain.stage(index).plugin->instance().dispatch(effGetTailSize);
    // At 44100 Hz the cap is 2646000 frames. A tail of 0 or 1 counts as none, and so does a
    // negative answer.
    if (tail > longest) {
        warn(chain.describe(index) + "'s tail of " + std::to_string(tail) + " frames is cut to " +
             std::to_string(longest) + " (a minute); --tail sets another");
        return longest;
    }
    return tail > 1 ? tail : 0;
}

}  // namespace

RenderExtent renderExtent(PluginChain& chain, const Options& options, int sampleRate)
{
    const auto longest = static_cast<std::int64_t>(kLongestSeconds * sampleRate);
    RenderExtent extent;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (options.latencyCompensation)
            extent.latencyFrames += latencyOf(chain, i, longest);
        if (!options.tailSeconds)
            extent.tailFrames += tailOf(chain, i, longest);
    }
    if (options.tailSeconds)
        extent.tailFrames = static_cast<std::int64_t>(std::llround(*options.tailSeconds * sampleRate));
    return extent;
}
