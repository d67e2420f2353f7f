// Preset files: a program (.fxp) or a bank of programs (.fxb) of one plug-in, held as
// parameter lists or as an opaque chunk the plug-in made. All numbers big-endian.
//
//   program: 'CcnK', byteSize, 'FxCk' | 'FPCh', 1, unique ID, plug-in version,
//            numParams, name (28 bytes), numParams floats | chunkSize + chunk
//   bank:    'CcnK', byteSize, 'FxBk' | 'FBCh', 1 | 2, unique ID, plug-in version,
//            numPrograms, [2: current program + 124] | 128 zero bytes,
//            numPrograms program records ('FxCk') | chunkSize + chunk
//
// byteSize counts the bytes after itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PresetProgram {
    std::string name;
    std::vector<float> parameters;
};

struct Preset {
    bool isBank = false;
    bool isChunk = false;  // chunk holds the state; else programs' parameter lists
    std::int32_t uniqueId = 0;
    std::int32_t pluginVersion = 0;
    std::int32_t parameterCount = 0;  // numParams of a program file
    std::int32_t programCount = 0;    // numPrograms of a bank
    std::optional<std::int32_t> currentProgram;  // a bank's, when it stores one (version 2)
    // A program file's one (a chunk program's without parameters); a list bank's every one.
    std::vector<PresetProgram> programs;
    std::vector<std::uint8_t> chunk;
};

// A bank is written in version 2, with its current program.
std::vector<std::uint8_t> encodePreset(const Preset& preset);

// False with a one-line reason (no file name) when the bytes are no well-formed preset:
// a magic, a count or a size that does not fit, or a size beyond the bytes given.
bool decodePreset(const std::vector<std::uint8_t>& bytes, Preset& preset, std::string& error);
