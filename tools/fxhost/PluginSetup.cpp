#include "PluginSetup.h"

#include "FxError.h"
#include "HostedPlugin.h"
#include "ParameterLookup.h"
#include "PluginPreset.h"

void setUpPlugin(HostedPlugin& plugin, const Options& options, const ParameterLookup& lookup)
{
    if (options.program) {
        if (*options.program >= plugin.programCount())
            throw usageError("no program " + std::to_string(*options.program) + " (the plug-in has " +
                             std::to_string(plugin.programCount()) + ")");
        plugin.instance().selectProgram(*options.program);
    }
    if (!options.presetFile.empty())
        loadPresetFile(plugin, options.presetFile);
    for (const std::string& text : options.settings) {
        const ParameterSetting setting = parseSetting(text, lookup);
        plugin.instance().setParameter(setting.index, setting.value);
    }
}
