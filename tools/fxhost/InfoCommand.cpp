/*
 * Loads the plug-in, opens it at 44100 Hz with 512-frame blocks, applies the requested setup, and
 * prints its info as text or JSON, followed by the host-call trace when asked.
 */
#include "Commands.h"
#include "HostedPlugin.h"
#include "ParameterLookup.h"
#include "PluginInfo.h"
#include "PluginSetup.h"
#include "TraceReport.h"

#include <cstdio>

void runInfo(const Options& options)
{
    HostedPlugin plugin(options.plugin().plugin);
    plugin.open(44100.0f, 512);
    setUpPlugin(plugin, options.plugin(), ParameterLookup(plugin));
    const PluginInfo info = gatherInfo(plugin);
    const std::string report = options.json ? infoJson(info) : infoText(info);
    std::fputs(report.c_str(), stdout);
    if (options.trace)
        printTrace(plugin);
}
