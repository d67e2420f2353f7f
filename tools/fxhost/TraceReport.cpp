/*
 * Prints a heading on standard error and then one line per opcode, with its name and count, in the
 * order callCounts gives them.
 */
#include "TraceReport.h"

#include "HostedPlugin.h"

#include <cstdio>

void printTrace(const HostedPlugin& plugin)
{
    std::fprintf(stderr, "host requests received:\n");
    for (const auto& [opcode, count] : plugin.callCounts())
        std::fprintf(stderr, "  %3d %-40s %llu\n", opcode, HostedPlugin::hostOpcodeName(opcode),
                     static_cast<unsigned long long>(count));
}
