// What a host can learn of each parameter of a plug-in through its record: name, unit
// label, the first program's value, and whether it is a switch, found by sweeping the
// value from 0 to 1 and reading the texts the plug-in shows.
#pragma once

#include <string>
#include <vector>

class PluginInstance;

struct ScalePoint {
    std::string label;
    float value;
};

struct ParameterFacts {
    std::string name;     // trimmed
    std::string unit;     // trimmed label; empty for none
    float initial = 0.0f;  // in the first program
    enum class Kind { continuous, toggle, choice } kind = Kind::continuous;
    std::vector<ScalePoint> choices;  // for a choice, one per text in sweep order
};

// One of the plug-in's programs: its name and every parameter's value in it.
struct ProgramFacts {
    std::string name;
    std::vector<float> values;
};

// The plug-in is left in its first program.
std::vector<ParameterFacts> surveyParameters(PluginInstance& plugin);
// Every program; the plug-in is left in its first.
std::vector<ProgramFacts> surveyPrograms(PluginInstance& plugin);

// Text without the spaces around it.
std::string trimmed(const std::string& text);
