/*
 * Captures a plug-in's state as a Preset and puts a decoded preset file back into a plug-in. The
 * state takes one of two forms. When the plug-in's flags say program chunks, it is an opaque
 * chunk; otherwise it is program names with parameter values, for one program or for a bank of all
 * of them. capturePreset reads the state through the dispatcher; for a bank it selects each
 * program in turn and then reselects the current one. loadPresetFile reads and decodes the file,
 * then refuses through checkFits whatever the plug-in cannot take before changing anything, and
 * only then hands over the chunk or programs.
 */
#include "PluginPreset.h"

#include "FxError.h"
#include "HostedPlugin.h"
#include "PluginInfo.h"

#include "io/FileMessages.h"
#include "io/InputFile.h"

#include "host/EffectOpcodes.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace {

// Passed as the index of effGetChunk and effSetChunk: 1 asks for the current program, 0 for the
// whole bank.
constexpr std::int32_t kChunkOfProgram = 1;
constexpr std::int32_t kChunkOfBank = 0;
constexpr std::size_t kProgramNameBytes = 64;

std::vector<std::uint8_t> takeChunk(HostedPlugin& plugin, std::int32_t which)
{
    void* data = nullptr;
    // The plug-in stores a pointer to its data in data and returns the size. The bytes are copied
    // at once into a vector the caller owns.
    const VstIntPtr size = plugin.instance().dispatch(effGetChunk, which, 0, &data);
    if (size <= 0 || !data)
        throw failure("the plug-in declares chunks but gave none");
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return std::vector<std::uint8_t>(bytes, bytes + size);
}

void giveChunk(HostedPlugin& plugin, std::int32_t which, const std::vector<std::uint8_t>& chunk)
{
    // A copy: the plug-in receives a pointer it may not write through otherwise.
    std::vector<std::uint8_t> data(chunk);
    plugin.instance().dispatch(effSetChunk, which, static_cast<VstIntPtr>(data.size()), data.data());
}

PresetProgram currentProgram(HostedPlugin& plugin, bool withParameters)
{
    PresetProgram program;
    program.name = plugin.instance().text(effGetProgramName);
    // With withParameters false the name is still taken, so a chunk program keeps its name but no
    // values.
    for (std::int32_t i = 0; withParameters && i < plugin.parameterCount(); ++i)
        program.parameters.push_back(plugin.instance().parameter(i));
    return program;
}

void giveProgram(HostedPlugin& plugin, const PresetProgram& program)
{
    // The buffer is zero-filled and receives at most 63 bytes, so a longer name is cut and the
    // text always ends in a zero.
    char name[kProgramNameBytes] = {};
    program.name.copy(name, sizeof name - 1);
    plugin.instance().dispatch(effSetProgramName, 0, 0, name);
    // Values go to indices 0 upward, as many as the program holds.
    for (std::size_t i = 0; i < program.parameters.size(); ++i)
        plugin.instance().setParameter(static_cast<std::int32_t>(i), program.parameters[i]);
}

std::vector<std::uint8_t> readBytes(const std::string& path)
{
    std::ifstream in;
    std::string error;
    if (!openInputFile(path, in, std::ios::binary, error))
        throw failure(error);
    // The extra parentheses keep this a variable definition rather than a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw failure("cannot read " + filemessages::inQuotes(path));
    return bytes;
}

// Refuses what the plug-in cannot take, naming the file.
void checkFits(HostedPlugin& plugin, const Preset& preset, const std::string& file)
{
    const AEffect& record = plugin.record();
    if (preset.uniqueId != record.uniqueID)
        throw usageError(file + " is a preset of another plug-in ('" + fourCharText(preset.uniqueId) +
                         "'; this one is '" + fourCharText(record.uniqueID) + "')");
    if (preset.isChunk && (record.flags & effFlagsProgramChunks) == 0)
        throw usageError(file + " holds a chunk, and the plug-in takes none");
    if (!preset.isChunk && preset.parameterCount != record.numParams)
        throw usageError(file + " holds " + std::to_string(preset.parameterCount) + " parameters; the plug-in has " +
                         std::to_string(record.numParams));
    if (preset.isBank && !preset.isChunk && preset.programCount != record.numPrograms)
        throw usageError(file + " holds " + std::to_string(preset.programCount) + " programs; the plug-in has " +
                         std::to_string(record.numPrograms));
    // A plug-in without programs still has a current one, 0, which its banks name.
    const std::int32_t programs = record.numPrograms > 0 ? record.numPrograms : 1;
    // With 3 programs, a current program of 3 or -1 is refused; with no programs, only 0 passes.
    if (preset.currentProgram && (*preset.currentProgram < 0 || *preset.currentProgram >= programs))
        throw usageError(file + " names program " + std::to_string(*preset.currentProgram) +
                         " as current; the plug-in has " + std::to_string(record.numPrograms));
    // Values are checked before any reaches the plug-in, so a NaN in any program refuses the whole
    // file.
    for (const PresetProgram& program : preset.programs)
        for (float value : program.parameters)
            if (!std::isfinite(value))
                throw usageError(file + " holds a parameter value that is no number");
}

void giveBank(HostedPlugin& plugin, const Preset& preset)
{
    // Remembered first, because loading a program bank selects each program in turn.
    const std::int32_t current = plugin.instance().currentProgram();
    if (preset.isChunk) {
        giveChunk(plugin, kChunkOfBank, preset.chunk);
    } else {
        // Each program is loaded by selecting it and then setting its name and values. For a
        // program bank, checkFits has already matched programCount to the plug-in's count.
        for (std::int32_t p = 0; p < preset.programCount; ++p) {
            plugin.instance().selectProgram(p);
            giveProgram(plugin, preset.programs[static_cast<std::size_t>(p)]);
        }
    }
    // A plug-in without programs has nothing to reselect.
    if (plugin.programCount() == 0)
        return;
    // The bank's own current program wins. Without one, a program bank returns to the program that
    // was current before, while a chunk bank leaves whatever the chunk selected.
    if (preset.currentProgram)
        plugin.instance().selectProgram(*preset.currentProgram);
    else if (!preset.isChunk)
        plugin.instance().selectProgram(current);
}

}  // namespace

Preset capturePreset(HostedPlugin& plugin, bool bank)
{
    const AEffect& record = plugin.record();
    Preset preset;
    preset.isBank = bank;
    // The chunk flag alone decides the form; the preset of a chunk plug-in never lists parameter
    // values.
    preset.isChunk = (record.flags & effFlagsProgramChunks) != 0;
    preset.uniqueId = record.uniqueID;
    preset.pluginVersion = record.version;
    preset.parameterCount = record.numParams;
    preset.programCount = record.numPrograms;
    const std::int32_t current = plugin.instance().currentProgram();
    if (!bank) {
        preset.programs.push_back(currentProgram(plugin, !preset.isChunk));
        if (preset.isChunk)
            preset.chunk = takeChunk(plugin, kChunkOfProgram);
        return preset;
    }
    // Only a bank records which program is current.
    preset.currentProgram = current;
    if (preset.isChunk) {
        preset.chunk = takeChunk(plugin, kChunkOfBank);
        return preset;
    }
    // Each program is read by selecting it, which changes the plug-in's current program, so the
    // one current at entry is selected again afterwards.
    for (std::int32_t p = 0; p < record.numPrograms; ++p) {
        plugin.instance().selectProgram(p);
        preset.programs.push_back(currentProgram(plugin, true));
    }
    plugin.instance().selectProgram(current);
    return preset;
}

void loadPresetFile(HostedPlugin& plugin, const std::string& path)
{
    const std::vector<std::uint8_t> bytes = readBytes(path);
    const std::string file = filemessages::inQuotes(path);
    Preset preset;
    std::string error;
    if (!decodePreset(bytes, preset, error))
        throw usageError(file + ": " + error);
    checkFits(plugin, preset, file);
    // A bank returns here. A single program with a chunk gets the chunk first, then the name and
    // any parameters from programs[0], which must exist at this point.
    if (preset.isBank) {
        giveBank(plugin, preset);
        return;
    }
    if (preset.isChunk)
        giveChunk(plugin, kChunkOfProgram, preset.chunk);
    giveProgram(plugin, preset.programs[0]);
}
