/*
 * Renders a BundleFacts as three Turtle texts. The manifest names the plug-in, its editor and one
 * preset per program. The plug-in file lists four audio ports, one control input and one control
 * output per parameter, an event input, and the editor's port notifications. The presets file
 * gives each program's control-input values. controlSymbols names inputs first and outputs after,
 * so symbols[i] and symbols[count + i] are parameter i's input and output. presetUri is shared so
 * that the manifest and the presets file name the same subjects.
 */
#include "TurtleWriter.h"

#include "PortSymbol.h"

#include "lv2/Lv2PortLayout.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// Used only for the plug-in file; the manifest and presets texts declare their own smaller sets of
// prefixes.
const char* const kPrefixes =
    "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n"
    "@prefix bufsz: <http://lv2plug.in/ns/ext/buf-size#> .\n"
    "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix midi: <http://lv2plug.in/ns/ext/midi#> .\n"
    "@prefix opts: <http://lv2plug.in/ns/ext/options#> .\n"
    "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
    "@prefix time: <http://lv2plug.in/ns/ext/time#> .\n"
    "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
    "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n\n";

// Escapes only double quotes and backslashes: Say "hi" becomes "Say \"hi\"". Line breaks and other
// control characters pass through as they are.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The shortest decimal that reads back as the same float.
std::string number(float value)
{
    char text[32];
    // Tries 1 to 9 significant digits and keeps the first text that reads back equal. For 0.5f or
    // 0.1f one digit already reads back as the same float.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    std::string out = text;
    // A whole number gets ".0" so that Turtle reads it as a decimal rather than an integer: 1
    // prints "1", then "1.0". A value printed with an exponent, such as 1e-05, is left as it is.
    if (out.find_first_of(".e") == std::string::npos)
        out += ".0";
    return out;
}

// Writes the body of one audio port; the caller writes the brackets around it. Symbol and name are
// inserted without escaping, so they must hold no double quote.
void writeAudioPort(std::ostream& out, std::uint32_t index, bool input, const char* symbol, const char* name)
{
    out << "        a lv2:" << (input ? "InputPort" : "OutputPort") << " , lv2:AudioPort ;\n"
        << "        lv2:index " << index << " ;\n"
        << "        lv2:symbol \"" << symbol << "\" ;\n"
        << "        lv2:name \"" << name << "\"\n";
}

// Toggle or choice, unit, and range: what the input and the output of a parameter share.
void writeValueFacts(std::ostream& out, const ParameterFacts& parameter)
{
    // Every control port spans 0 to 1, the range surveyParameters sweeps. A toggle or a choice
    // only adds properties to that range.
    out << "        lv2:minimum 0.0 ;\n        lv2:maximum 1.0";
    if (parameter.kind == ParameterFacts::Kind::toggle)
        out << " ;\n        lv2:portProperty lv2:toggled";
    if (parameter.kind == ParameterFacts::Kind::choice) {
        out << " ;\n        lv2:portProperty lv2:enumeration ;\n        lv2:scalePoint";
        // One scale point per text found in the sweep, with the value that showed it. Points after
        // the first are joined by " , ".
        for (std::size_t point = 0; point < parameter.choices.size(); ++point) {
            out << (point ? " , [\n" : " [\n") << "            rdfs:label " << quoted(parameter.choices[point].label)
                << " ;\n            rdf:value " << number(parameter.choices[point].value) << "\n        ]";
        }
    }
    // The port runs from 0 to 1 whatever the plug-in shows: the unit names what the
    // plug-in's own texts are in, and the value is rendered bare.
    if (!parameter.unit.empty()) {
        out << " ;\n        units:unit [\n            a units:Unit ;\n            rdfs:label " << quoted(parameter.unit)
            << " ;\n            units:symbol " << quoted(parameter.unit)
            << " ;\n            units:render \"%f\"\n        ]";
    }
    // No closing bracket here; the caller's next "] , [" or final "] ." closes the port.
    out << "\n";
}

// The symbols of the control inputs, then of the control outputs ("_out"), kept unique.
std::vector<std::string> controlSymbols(const BundleFacts& bundle)
{
    // Inputs and outputs go through one portSymbols call, so clashes are resolved across both.
    // Parameters "Gain" and "Gain out" give the names Gain, Gain out, Gain out, Gain out out.
    // Those become gain, gain_out, gain_out_2 and gain_out_out.
    std::vector<std::string> names;
    for (const ParameterFacts& parameter : bundle.parameters)
        names.push_back(parameter.name);
    for (const ParameterFacts& parameter : bundle.parameters)
        names.push_back(parameter.name + " out");
    return portSymbols(names);
}

std::string presetUri(const BundleFacts& bundle, std::size_t program)
{
    // Program 0 of plug-in URI U is U#program-0.
    return bundle.pluginUri + "#program-" + std::to_string(program);
}

}  // namespace

std::string manifestTurtle(const BundleFacts& bundle)
{
    std::ostringstream out;
    // Both the plug-in and its editor point at the same library and at the same description file.
    out << "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
        << "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
        << "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
        << "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n\n"
        << "<" << bundle.pluginUri << ">\n"
        << "    a lv2:Plugin ;\n"
        << "    lv2:binary <" << bundle.binary << "> ;\n"
        << "    rdfs:seeAlso <" << bundle.description << "> .\n\n"
        << "<" << bundle.uiUri << ">\n"
        << "    a ui:X11UI ;\n"
        << "    ui:binary <" << bundle.binary << "> ;\n"
        << "    rdfs:seeAlso <" << bundle.description << "> .\n";
    // One pset:Preset entry per program, each pointing at kPresetsFile; with no programs, the
    // manifest ends after the editor.
    for (std::size_t program = 0; program < bundle.programs.size(); ++program) {
        out << "\n<" << presetUri(bundle, program) << ">\n"
            << "    a pset:Preset ;\n"
            << "    lv2:appliesTo <" << bundle.pluginUri << "> ;\n"
            << "    rdfs:seeAlso <" << kPresetsFile << "> .\n";
    }
    return out.str();
}

std::string presetsTurtle(const BundleFacts& bundle)
{
    // Only the first parameters.size() symbols, those of the control inputs, are used here,
    // because presets set inputs.
    const std::vector<std::string> symbols = controlSymbols(bundle);
    std::ostringstream out;
    out << "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
        << "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
        << "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n";
    for (std::size_t program = 0; program < bundle.programs.size(); ++program) {
        const ProgramFacts& facts = bundle.programs[program];
        out << "\n<" << presetUri(bundle, program) << ">\n"
            << "    a pset:Preset ;\n"
            << "    lv2:appliesTo <" << bundle.pluginUri << "> ;\n"
            << "    rdfs:label " << quoted(facts.name) << " ;\n"
            << "    lv2:port";
        // Writes a value only for indices present in both the program and the parameter list. A
        // program with fewer values than parameters leaves the remaining ports out.
        for (std::size_t index = 0; index < facts.values.size() && index < bundle.parameters.size(); ++index) {
            out << (index ? " , [\n" : " [\n") << "        lv2:symbol \"" << symbols[index]
                << "\" ;\n        pset:value " << number(facts.values[index]) << "\n    ]";
        }
        out << " .\n";
    }
    return out.str();
}

std::string pluginTurtle(const BundleFacts& bundle)
{
    // count fixes the index layout: lv2ports derives the control-input, control-output and
    // event-input indices from it.
    const auto count = static_cast<std::uint32_t>(bundle.parameters.size());
    const std::vector<std::string> symbols = controlSymbols(bundle);

    std::ostringstream out;
    out << kPrefixes;
    // The micro version is the vendor version modulo 100 and the minor version stays 0: a vendor
    // version of 1203 gives micro version 3.
    out << "<" << bundle.pluginUri << ">\n"
        << "    a lv2:Plugin , lv2:" << bundle.pluginClass << " , doap:Project ;\n"
        << "    doap:name " << quoted(bundle.name) << " ;\n"
        << "    doap:maintainer [\n        foaf:name " << quoted(bundle.vendor) << "\n    ] ;\n"
        << "    lv2:minorVersion 0 ;\n"
        << "    lv2:microVersion " << (bundle.vendorVersion % 100) << " ;\n"
        << "    lv2:requiredFeature urid:map ;\n"
        << "    lv2:optionalFeature lv2:hardRTCapable , opts:options ;\n"
        << "    opts:supportedOption bufsz:maxBlockLength ;\n"
        << "    lv2:extensionData state:interface ;\n"
        << "    ui:ui <" << bundle.uiUri << "> ;\n"
        << "    lv2:port [\n";
    // The four audio ports have fixed indices and symbols, whatever the parameters. Every later
    // port opens with "] , [", which closes the one before.
    writeAudioPort(out, lv2ports::kAudioInLeft, true, "in_left", "Left in");
    out << "    ] , [\n";
    writeAudioPort(out, lv2ports::kAudioInRight, true, "in_right", "Right in");
    out << "    ] , [\n";
    writeAudioPort(out, lv2ports::kAudioOutLeft, false, "out_left", "Left out");
    out << "    ] , [\n";
    writeAudioPort(out, lv2ports::kAudioOutRight, false, "out_right", "Right out");
    for (std::uint32_t index = 0; index < count; ++index) {
        const ParameterFacts& parameter = bundle.parameters[index];
        out << "    ] , [\n"
            << "        a lv2:InputPort , lv2:ControlPort ;\n"
            << "        lv2:index " << lv2ports::controlInput(index) << " ;\n"
            << "        lv2:symbol \"" << symbols[index] << "\" ;\n"
            << "        lv2:name " << quoted(parameter.name) << " ;\n"
            << "        lv2:default " << number(parameter.initial) << " ;\n";
        writeValueFacts(out, parameter);
    }
    for (std::uint32_t index = 0; index < count; ++index) {
        const ParameterFacts& parameter = bundle.parameters[index];
        out << "    ] , [\n"
            << "        a lv2:OutputPort , lv2:ControlPort ;\n"
            << "        lv2:index " << lv2ports::controlOutput(count, index) << " ;\n"
            << "        lv2:symbol \"" << symbols[count + index] << "\" ;\n"
            << "        lv2:name " << quoted(parameter.name + " (current)") << " ;\n"
            << "        rdfs:comment \"The value the plug-in holds, which MIDI messages may have changed.\" ;\n";
        writeValueFacts(out, parameter);
    }
    // The event input comes last, after every control port, and closes the plug-in's subject with
    // " .". It is marked lv2:designation lv2:control.
    out << "    ] , [\n"
        << "        a lv2:InputPort , atom:AtomPort ;\n"
        << "        atom:bufferType atom:Sequence ;\n"
        << "        atom:supports midi:MidiEvent , time:Position ;\n"
        << "        lv2:designation lv2:control ;\n"
        << "        lv2:index " << lv2ports::eventInput(count) << " ;\n"
        << "        lv2:symbol \"events\" ;\n"
        << "        lv2:name \"MIDI and transport\"\n"
        << "    ] .\n\n";

    // The editor's description repeats the library named in the manifest.
    out << "<" << bundle.uiUri << ">\n"
        << "    a ui:X11UI ;\n"
        << "    ui:binary <" << bundle.binary << "> ;\n"
        << "    lv2:requiredFeature ui:idleInterface , ui:parent ;\n"
        << "    lv2:optionalFeature ui:resize , ui:touch ;\n"
        << "    lv2:extensionData ui:idleInterface";
    // The editor follows what MIDI sets, which only the control outputs carry.
    for (std::uint32_t index = 0; index < count; ++index) {
        // The first notification follows the extension data with " ;" and opens
        // ui:portNotification; later ones are joined by " , ". Each names a control output by
        // symbol and uses ui:floatProtocol.
        out << (index ? " , [\n" : " ;\n    ui:portNotification [\n") << "        ui:plugin <" << bundle.pluginUri
            << "> ;\n        lv2:symbol \"" << symbols[count + index] << "\" ;\n        ui:protocol ui:floatProtocol\n    ]";
    }
    out << " .\n";
    return out.str();
}
