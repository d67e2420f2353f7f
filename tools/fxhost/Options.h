// fxhost's command line: a command, the plug-ins it runs and its options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One plug-in and the state it is set to before it runs. A render chain has several,
// each with its own settings, automation and MIDI.
struct PluginStage {
    std::string plugin;  // the library's path
    std::optional<int> program;
    std::string presetFile;  // .fxp or .fxb loaded after the program, before the settings
    std::vector<std::string> settings;  // KEY=VALUE
    std::string automationFile;
    std::string midiFile;
};

struct Options {
    std::string command;  // "info", "render", "bench", "preset", "shot" or "validate"; empty when only text is printed
    std::string text;     // help or version text to print on standard output, for an empty command

    std::vector<PluginStage> chain;  // in processing order; only render takes more than one
    std::string input;   // render's input file
    std::string output;  // render's output file, preset save's preset file, shot's picture

    bool json = false;
    bool csv = false;
    bool trace = false;
    bool noClobber = false;  // refuse an output that exists
    bool splash = false;     // shot: with the about picture shown
    std::optional<double> rate;  // the sample rate the plug-ins run at
    int block = 512;
    std::string format;  // output container
    std::string channelMap;  // --channels, see ChannelMap.h
    std::string sidechainFile;
    std::optional<int> outputChannels;
    bool latencyCompensation = true;
    double tempo = 120.0;
    std::string meter = "4/4";
    double startPpq = 0.0;
    std::optional<double> tailSeconds;  // else the plug-ins' own tails
    double benchSeconds = 30.0;
    std::optional<std::uint64_t> seed;  // validate: the random seed (else one is drawn)
    int strictness = 5;                 // validate: 1 to 10
    std::vector<std::string> checks;    // validate: only these checks, by name (empty: all)
    std::string reportFile;             // validate, in an isolated run's child: where results go
    int firstCheck = 0;                 // validate, in such a child: the check to start from
    std::optional<bool> isolate;          // --isolate or --no-isolate; unset: the command's default
    std::optional<double> timeoutSeconds;  // an isolated run's time limit

    const PluginStage& plugin() const { return chain.front(); }
    // "'a.so'" for one plug-in, "'a.so' + 'b.so'" for a chain: for messages.
    std::string pluginNames() const;
};

// Throws a usage error (exit status 2) for anything it cannot take.
Options parseOptions(const std::vector<std::string>& arguments);
