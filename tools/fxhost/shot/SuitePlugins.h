// The suite's own plug-ins, linked into fxhost so that it can draw their editors with no
// display: each with its name, its entry and where its bitmaps sit among those built
// into fxhost (every plug-in uses the same IDs in its own library).
#pragma once

#include "PluginInstance.h"

#include <cstdint>
#include <string>
#include <vector>

struct SuitePlugin {
    const char* name;
    PluginInstance::EntryFunction entry;
    std::int32_t bitmapIdOffset;
};

const std::vector<SuitePlugin>& suitePlugins();

// The suite plug-in an argument names: its name in any case ("kzm"), or a library that
// is one of them, told by its unique ID. Throws a usage error for anything else.
const SuitePlugin& findSuitePlugin(const std::string& argument);
