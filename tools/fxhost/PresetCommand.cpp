// fxhost preset save: the plug-in's current program (.fxp) or every program (.fxb) as a
// preset file, put in place in one step once it is complete.
#include "Commands.h"
#include "FxError.h"
#include "HostedPlugin.h"
#include "OutputTarget.h"
#include "ParameterLookup.h"
#include "PluginPreset.h"
#include "PluginSetup.h"
#include "TraceReport.h"

#include "io/PresetFile.h"

#include <cstdio>
#include <filesystem>

namespace {

// Only these four spellings count. A mixed case such as .Fxb, or no extension at all, is a usage
// error.
bool isBankPath(const std::string& path)
{
    const std::string extension = std::filesystem::path(path).extension().string();
    if (extension == ".fxb" || extension == ".FXB")
        return true;
    if (extension == ".fxp" || extension == ".FXP")
        return false;
    throw usageError("cannot tell from the extension of '" + path + "' whether to save a program (.fxp) or a bank (.fxb)");
}

// Writes to the target's write path, not to the output's name. The file is committed only after
// fwrite has written every byte and fclose has succeeded, so a short write or a failed close never
// commits the file.
void writeBytes(OutputTarget& target, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(target.writePath().c_str(), "wb");
    if (!file)
        throw failure("cannot write " + target.name());
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written)
        throw failure("cannot write " + target.name());
    target.commit();
}

}  // namespace

void runPreset(const Options& options)
{
    const std::string& outputPath = options.output;
    // The kind of preset is decided from the output's name before the plug-in is loaded, so a bad
    // extension fails without opening anything.
    const bool bank = isBankPath(outputPath);
    OutputTarget target(outputPath, options.plugin().presetFile, options.noClobber);
    HostedPlugin plugin(options.plugin().plugin);
    // A fixed rate and block size are enough here, because the plug-in is only set up and read,
    // never run on audio.
    plugin.open(44100.0f, 512);
    setUpPlugin(plugin, options.plugin(), ParameterLookup(plugin));
    const Preset preset = capturePreset(plugin, bank);
    writeBytes(target, encodePreset(preset));
    // When the preset goes to standard output, the summary goes to standard error so that it does
    // not mix with the file's bytes.
    std::fprintf(target.isStandardOutput() ? stderr : stdout, "%s: %s of %d %s%s\n", target.name().c_str(),
                 bank ? "bank" : "program", bank ? preset.programCount : preset.parameterCount,
                 bank ? "programs" : "parameters", preset.isChunk ? ", as the plug-in's chunk" : "");
    if (options.trace)
        printTrace(plugin);
}
