/*
 * Gathers what a plug-in reports about itself into a PluginInfo and prints it as aligned text.
 * gatherInfo queries the plug-in's record and dispatcher once, reading the program names and every
 * parameter's name, label, value and display. infoText and the JSON report then work only from
 * that copy. fourCharText, flagNames and categoryName turn its numbers into readable words.
 */
#include "PluginInfo.h"

#include "HostedPlugin.h"

#include "host/EffectOpcodes.h"

#include <cstdio>

namespace {

struct FlagName {
    std::int32_t bit;
    const char* name;
};

// Only these flag bits get names; any other set bit shows only in the printed number.
constexpr FlagName kFlagNames[] = {
    {effFlagsHasEditor, "has editor"},         {effFlagsHasClip, "has clip"},
    {effFlagsHasVu, "has vu"},                 {effFlagsCanMono, "can mono"},
    {effFlagsCanReplacing, "can replace"},     {effFlagsProgramChunks, "program chunks"},
    {effFlagsIsSynth, "is synth"},             {effFlagsNoSoundInStop, "no sound in stop"},
    {effFlagsExtIsAsync, "async"},             {effFlagsExtHasBuffer, "external buffer"},
};

const char* categoryName(std::int32_t category)
{
    // Indexed by the category number the plug-in reports; numbers outside 0 to 11 print as
    // "other".
    static const char* const kNames[] = {"unknown", "effect",    "synth",     "analysis",  "mastering",
                                         "spacializer", "room fx", "surround fx", "restoration", "offline",
                                         "shell",   "generator"};
    return category >= 0 && category < 12 ? kNames[category] : "other";
}

}  // namespace

PluginInfo gatherInfo(HostedPlugin& plugin)
{
    const AEffect& record = plugin.record();
    PluginInstance& instance = plugin.instance();
    PluginInfo info{};
    info.path = plugin.path();
    // Each text is fetched with its own dispatcher opcode. The vendor version, interface version
    // and category are dispatch return values cut to 32 bits.
    info.name = instance.text(effGetEffectName);
    info.product = instance.text(effGetProductString);
    info.vendor = instance.text(effGetVendorString);
    info.vendorVersion = static_cast<std::int32_t>(instance.dispatch(effGetVendorVersion));
    info.uniqueId = record.uniqueID;
    info.version = record.version;
    info.interfaceVersion = static_cast<std::int32_t>(instance.dispatch(effGetVstVersion));
    info.category = static_cast<std::int32_t>(instance.dispatch(effGetPlugCategory));
    info.inputs = record.numInputs;
    info.outputs = record.numOutputs;
    info.flags = record.flags;
    // hasEditorSize records whether editorSize succeeded; the reports use the width and height
    // only when it did.
    info.hasEditorSize = plugin.editorSize(info.editorWidth, info.editorHeight);
    info.currentProgram = instance.currentProgram();
    for (std::int32_t p = 0; p < plugin.programCount(); ++p)
        info.programs.push_back(plugin.programName(p));
    for (std::int32_t i = 0; i < plugin.parameterCount(); ++i)
        info.parameters.push_back({i, instance.parameterName(i), instance.parameterLabel(i), instance.parameter(i),
                                   instance.parameterDisplay(i)});
    return info;
}

std::string fourCharText(std::int32_t code)
{
    std::string text;
    // Reads the most significant byte first, so 0x41424344 gives "ABCD". Any byte outside 32 to
    // 126 gives '?'.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto c = static_cast<unsigned char>((static_cast<std::uint32_t>(code) >> shift) & 0xFF);
        text += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    }
    return text;
}

std::vector<std::string> flagNames(std::int32_t flags)
{
    std::vector<std::string> names;
    for (const FlagName& flag : kFlagNames)
        if (flags & flag.bit)
            names.push_back(flag.name);
    return names;
}

std::string infoText(const PluginInfo& info)
{
    std::string out;
    // snprintf cuts each formatted line at 1023 characters, so a very long path or name is
    // truncated within the buffer.
    char line[1024];
    // The format takes C values only, so every string is passed through c_str().
    auto add = [&](const char* format, auto... values) {
        std::snprintf(line, sizeof line, format, values...);
        out += line;
    };
    add("plug-in     %s\n", info.path.c_str());
    add("name        \"%s\"  product \"%s\"  vendor \"%s\"  vendor version %d\n", info.name.c_str(),
        info.product.c_str(), info.vendor.c_str(), info.vendorVersion);
    add("unique ID   '%s' (0x%08x)  version %d  interface %d  category %d (%s)\n",
        fourCharText(info.uniqueId).c_str(), static_cast<unsigned>(info.uniqueId), info.version,
        info.interfaceVersion, info.category, categoryName(info.category));
    add("audio       %d in, %d out\n", info.inputs, info.outputs);
    std::string flags;
    for (const std::string& name : flagNames(info.flags))
        flags += (flags.empty() ? "" : ", ") + name;
    add("flags       %d%s%s\n", info.flags, flags.empty() ? "" : ": ", flags.c_str());
    if (info.hasEditorSize)
        add("editor      %d x %d\n", info.editorWidth, info.editorHeight);
    else
        add("editor      %s\n", (info.flags & effFlagsHasEditor) ? "yes (its size is asked only with a display)" : "none");
    add("programs    %d, current %d\n", static_cast<int>(info.programs.size()), info.currentProgram);
    for (std::size_t p = 0; p < info.programs.size(); ++p)
        add("  %3d  \"%s\"\n", static_cast<int>(p), info.programs[p].c_str());
    add("parameters  %d\n", static_cast<int>(info.parameters.size()));
    // The header row is printed only when there are parameters.
    if (!info.parameters.empty())
        add("  %5s  %-20s %-12s %-10s %s\n", "index", "name", "label", "value", "display");
    for (const ParameterInfo& p : info.parameters)
        add("  %5d  %-20s %-12s %-10.6f %s\n", p.index, ("\"" + p.name + "\"").c_str(),
            ("\"" + p.label + "\"").c_str(), static_cast<double>(p.value), ("\"" + p.display + "\"").c_str());
    return out;
}
