// The two description files of a plug-in bundle: the manifest, naming the plug-in, its
// editor and their library, and the plug-in's own file with its ports and editor.
#pragma once

#include "ParameterSurvey.h"

#include <string>
#include <vector>

struct BundleFacts {
    std::string pluginUri;
    std::string uiUri;
    std::string binary;       // the library's file name in the bundle
    std::string description;  // the plug-in's file name in the bundle
    std::string pluginClass;  // an lv2: class name such as "ModulatorPlugin"
    std::string name;
    std::string vendor;
    int vendorVersion = 0;
    std::vector<ParameterFacts> parameters;
    std::vector<ProgramFacts> programs;
};

// The file of the bundle that holds the programs as presets.
constexpr const char* kPresetsFile = "presets.ttl";

std::string manifestTurtle(const BundleFacts& bundle);
std::string pluginTurtle(const BundleFacts& bundle);
// Each program as a preset: its name and the value of every control input.
std::string presetsTurtle(const BundleFacts& bundle);
