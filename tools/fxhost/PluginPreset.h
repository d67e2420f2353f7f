// Presets between a plug-in and its files: what the plug-in holds now, taken as a
// program or a bank, and a preset file given back to it. Plug-ins that declare chunks
// give and take them; the others their parameters, program by program.
#pragma once

#include "io/PresetFile.h"

#include <string>

class HostedPlugin;

// The current program, or with bank every program; the plug-in returns to its current one.
Preset capturePreset(HostedPlugin& plugin, bool bank);

// Reads the file and gives it to the plug-in: a program file to the current program, a
// bank to every program, then the bank's current program or else the one current before.
// Throws a failure when the file cannot be read, a usage error when it is malformed or
// made for another plug-in.
void loadPresetFile(HostedPlugin& plugin, const std::string& path);
