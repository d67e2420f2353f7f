/*
 * Lists the plug-ins linked into fxhost and resolves a command-line argument to one of them. A
 * name matches in any case. A path to an existing library matches by loading it and comparing its
 * unique ID with that of a fresh instance of each linked plug-in. Anything else throws a usage
 * error that lists the suite's names.
 */
#include "SuitePlugins.h"

#include "FxError.h"
#include "HostedPlugin.h"
#include "LinkedBitmapOffsets.h"
#include "LinkedEffects.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

std::string lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string suiteNames()
{
    std::string names;
    for (const SuitePlugin& plugin : suitePlugins())
        names += (names.empty() ? "" : ", ") + std::string(plugin.name);
    return names;
}

std::int32_t uniqueIdOf(const std::string& name, PluginInstance::EntryFunction entry)
{
    // A temporary instance is made only to read its ID and is destroyed at the end of the
    // statement.
    return HostedPlugin(name, entry).record().uniqueID;
}

}  // namespace

const std::vector<SuitePlugin>& suitePlugins()
{
    // Built once on the first call, so the references handed out stay valid.
    static const std::vector<SuitePlugin> plugins = {
        {"vorTrem", &linkedTremoloMain, kTremoloBitmapOffset},
        {"vorPan", &linkedPannerMain, kPannerBitmapOffset},
        {"KZM", &linkedStepDelayMain, kStepDelayBitmapOffset},
        {"Wibbo", &linkedVarispeedMain, kVarispeedBitmapOffset},
    };
    return plugins;
}

const SuitePlugin& findSuitePlugin(const std::string& argument)
{
    const std::vector<SuitePlugin>& plugins = suitePlugins();
    for (const SuitePlugin& plugin : plugins) {
        if (lowered(argument) == lowered(plugin.name))
            return plugin;
    }
    // Not a suite name and not an existing file.
    if (!std::filesystem::exists(argument))
        throw usageError("'" + argument + "' is neither a plug-in library nor one of " + suiteNames());
    const std::int32_t id = HostedPlugin(argument).record().uniqueID;
    // Each comparison instantiates the linked plug-in anew; the first with an equal ID wins.
    const auto found = std::find_if(plugins.begin(), plugins.end(), [&](const SuitePlugin& plugin) {
        return uniqueIdOf(plugin.name, plugin.entry) == id;
    });
    if (found == plugins.end())
        throw usageError("fxhost draws the editors of " + suiteNames() + " only, and '" + argument +
                         "' is none of them");
    return *found;
}
