#include "RenderExtent.h"

#include "HostedPlugin.h"
#include "Options.h"
#include "Warning.h"

#include "host/EffectOpcodes.h"

#include <cmath>

namespace {

constexpr double kLongestSeconds = 60.0;

}  // namespace

RenderExtent renderExtent(HostedPlugin& plugin, const Options& options, int fileSampleRate)
{
    const auto longest = static_cast<std::int64_t>(kLongestSeconds * fileSampleRate);
    RenderExtent extent;
    const std::int32_t latency = plugin.record().initialDelay;
    if (options.latencyCompensation) {
        if (latency < 0 || latency > longest)
            warn("the plug-in's latency of " + std::to_string(latency) + " frames is not taken out (0 to " +
                 std::to_string(longest) + " are)");
        else
            extent.latencyFrames = latency;
    }

    if (options.tailSeconds) {
        extent.tailFrames = static_cast<std::int64_t>(std::llround(*options.tailSeconds * fileSampleRate));
        return extent;
    }
    // 1 means no tail; 0 that the plug-in does not say.
    const VstIntPtr tail = plugin.instance().dispatch(effGetTailSize);
    if (tail > longest) {
        warn("the plug-in's tail of " + std::to_string(tail) + " frames is cut to " + std::to_string(longest) +
             " (a minute); --tail sets another");
        extent.tailFrames = longest;
    } else if (tail > 1) {
        extent.tailFrames = tail;
    }
    return extent;
}
