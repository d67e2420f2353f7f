// The info report as JSON, for scripts.
#include "PluginInfo.h"

#include <nlohmann/json.hpp>

// Parameters and programs become arrays of objects that carry their index, so a script need not
// count positions. editor is null when no size was obtained, whereas the text report then falls
// back to the editor flag.
std::string infoJson(const PluginInfo& info)
{
    using nlohmann::json;
    json parameters = json::array();
    for (const ParameterInfo& p : info.parameters)
        parameters.push_back({{"index", p.index},
                              {"name", p.name},
                              {"label", p.label},
                              {"value", p.value},
                              {"display", p.display}});
    json programs = json::array();
    for (std::size_t i = 0; i < info.programs.size(); ++i)
        programs.push_back({{"index", i}, {"name", info.programs[i]}});
    json editor = nullptr;
    if (info.hasEditorSize)
        editor = {{"width", info.editorWidth}, {"height", info.editorHeight}};
    // uniqueId holds the four characters, with '?' for each unprintable byte, and uniqueIdNumber
    // holds the signed number, so the exact value survives. flags carries both its value and its
    // names.
    const json report = {{"path", info.path},
                         {"name", info.name},
                         {"product", info.product},
                         {"vendor", info.vendor},
                         {"vendorVersion", info.vendorVersion},
                         {"uniqueId", fourCharText(info.uniqueId)},
                         {"uniqueIdNumber", info.uniqueId},
                         {"version", info.version},
                         {"interfaceVersion", info.interfaceVersion},
                         {"category", info.category},
                         {"inputs", info.inputs},
                         {"outputs", info.outputs},
                         {"flags", {{"value", info.flags}, {"names", flagNames(info.flags)}}},
                         {"editor", editor},
                         {"currentProgram", info.currentProgram},
                         {"programs", programs},
                         {"parameters", parameters}};
    // Texts from other vendors' plug-ins need not be UTF-8: replace what is not.
    return report.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}
