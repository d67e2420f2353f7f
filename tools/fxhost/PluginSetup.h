// The state the command line asks for before a plug-in runs, in this order so that each
// step refines the one before: --program selects, --preset loads a preset file into it,
// --set changes single parameters.
#pragma once

#include "Options.h"

class HostedPlugin;
class ParameterLookup;

// Throws a usage error for a program the plug-in lacks, a setting it cannot take or a
// preset file that is not its own; a failure for a file that cannot be read.
void setUpPlugin(HostedPlugin& plugin, const PluginStage& stage, const ParameterLookup& lookup);
