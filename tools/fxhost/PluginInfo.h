// Everything `fxhost info` tells about a plug-in, gathered once and printed as text or JSON.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class HostedPlugin;

struct ParameterInfo {
    std::int32_t index;
    std::string name;
    std::string label;
    float value;
    std::string display;
};

struct PluginInfo {
    std::string path;
    std::string name;
    std::string product;
    std::string vendor;
    std::int32_t vendorVersion;
    std::int32_t uniqueId;
    std::int32_t version;
    std::int32_t interfaceVersion;
    std::int32_t category;
    std::int32_t inputs;
    std::int32_t outputs;
    std::int32_t flags;
    bool hasEditorSize;
    int editorWidth;
    int editorHeight;
    std::int32_t currentProgram;
    std::vector<std::string> programs;
    std::vector<ParameterInfo> parameters;
};

PluginInfo gatherInfo(HostedPlugin& plugin);

// The four characters of an identifier, printable ones as they are, others as '?'.
std::string fourCharText(std::int32_t code);
// Names of the set flag bits, e.g. {"can mono", "can replace"}.
std::vector<std::string> flagNames(std::int32_t flags);

std::string infoText(const PluginInfo& info);
std::string infoJson(const PluginInfo& info);
