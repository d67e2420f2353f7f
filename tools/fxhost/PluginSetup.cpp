/*
 * Brings a hosted plug-in to the state one command-line stage asks for. The program number is
 * checked against the plug-in's count and selected, a preset file is loaded over it, and then each
 * --set text is parsed through the lookup and applied in the order given.
 */
#include "PluginSetup.h"

#include "FxError.h"
#include "HostedPlugin.h"
#include "ParameterLookup.h"
#include "PluginPreset.h"

void setUpPlugin(HostedPlugin& plugin, const PluginStage& stage, const ParameterLookup& lookup)
{
    if (stage.program) {
        if (*stage.program >= plugin.programCount())
            throw usageError("no program " + std::to_string(*stage.program) + " (the plug-in has " +
                             std::to_string(plugin.programCount()) + ")");
        plugin.instance().selectProgram(*stage.program);
    }
    if (!stage.presetFile.empty())
        loadPresetFile(plugin, stage.presetFile);
    for (const std::string& text : stage.settings) {
        const ParameterSetting setting = parseSetting(text, lookup);
        plugin.instance().setParameter(setting.index, setting.value);
    }
}
