// fxhost shot: a suite plug-in's editor, set up as the command line asks, drawn with no
// display and written as a PNG file, put in place in one step once it is complete.
#include "Commands.h"
#include "EditorScreen.h"
#include "FxError.h"
#include "HostedPlugin.h"
#include "OutputTarget.h"
#include "ParameterLookup.h"
#include "PluginSetup.h"
#include "SuitePlugins.h"

#include "platform/raster/PngFile.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

namespace {

void checkExtension(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (path != "-" && extension != ".png")
        throw usageError("shot writes PNG files: name the output '.png', not '" + path + "'");
}

}  // namespace

void runShot(const Options& options)
{
    checkExtension(options.output);
    OutputTarget target(options.output, options.plugin().presetFile, options.noClobber);
    const SuitePlugin& suite = findSuitePlugin(options.plugin().plugin);
    EditorScreen screen(suite.bitmapIdOffset);
    Canvas picture;
    {
        HostedPlugin plugin(suite.name, suite.entry);
        plugin.open(44100.0f, 512);
        setUpPlugin(plugin, options.plugin(), ParameterLookup(plugin));
        picture = screen.draw(plugin, options.splash);
    }
    if (!writePng(target.writePath(), picture))
        throw failure("cannot write " + target.name());
    target.commit();
    std::fprintf(target.isStandardOutput() ? stderr : stdout, "%s: the editor of %s, %d x %d%s\n",
                 target.name().c_str(), suite.name, picture.width, picture.height,
                 options.splash ? ", its about picture shown" : "");
}
