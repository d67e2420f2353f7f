// lv2_turtle: writes the description files of a plug-in bundle from what the plug-in's
// library answers as a VST 2 plug-in: the manifest, the plug-in's ports and editor, and
// its programs as presets.
//
//   lv2_turtle LIBRARY BUNDLE_DIR PLUGIN_URI UI_URI BINARY CLASS
//
// BINARY is the file name of the bundle's library, CLASS an lv2: plug-in class. Each
// file is written beside its place and moved there whole.
#include "ParameterSurvey.h"
#include "TurtleWriter.h"

#include "PluginInstance.h"
#include "host/EffectOpcodes.h"
#include "host/HostOpcodes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class QuietHost : public Responder {
public:
    VstIntPtr respond(const HostCall& call) override
    {
        return call.opcode == audioMasterVersion ? PluginInstance::kHostVersion : 0;
    }
};

bool writeWhole(const std::filesystem::path& path, const std::string& text)
{
    const std::filesystem::path part = path.string() + ".part";
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush()) {
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: lv2_turtle LIBRARY BUNDLE_DIR PLUGIN_URI UI_URI BINARY CLASS\n");
        return 2;
    }
    QuietHost host;
    PluginInstance plugin(host);
    if (!plugin.load(argv[1]) || !plugin.start(plugin.entryPoint("main"))) {
        std::fprintf(stderr, "lv2_turtle: cannot load '%s' as a plug-in\n", argv[1]);
        return 1;
    }
    plugin.dispatch(effOpen);
    BundleFacts bundle;
    bundle.pluginUri = argv[3];
    bundle.uiUri = argv[4];
    bundle.binary = argv[5];
    bundle.description = std::filesystem::path(argv[5]).stem().string() + ".ttl";
    bundle.pluginClass = argv[6];
    bundle.name = trimmed(plugin.text(effGetEffectName));
    bundle.vendor = trimmed(plugin.text(effGetVendorString));
    bundle.vendorVersion = static_cast<int>(plugin.dispatch(effGetVendorVersion));
    bundle.parameters = surveyParameters(plugin);
    bundle.programs = surveyPrograms(plugin);
    plugin.close();

    const std::filesystem::path folder = argv[2];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !writeWhole(folder / "manifest.ttl", manifestTurtle(bundle)) ||
        !writeWhole(folder / bundle.description, pluginTurtle(bundle)) ||
        !writeWhole(folder / kPresetsFile, presetsTurtle(bundle))) {
        std::fprintf(stderr, "lv2_turtle: cannot write the bundle's files in '%s'\n", argv[2]);
        return 1;
    }
    return 0;
}
