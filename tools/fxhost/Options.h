// fxhost's command line: a command, its positional arguments and options.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Options {
    std::string command;  // "info", "render", "bench", "preset" or "help"
    std::vector<std::string> positional;

    bool json = false;
    bool csv = false;
    bool trace = false;
    bool noClobber = false;  // refuse an output that exists
    std::optional<double> rate;  // the sample rate told to the plug-in
    int block = 512;
    std::optional<int> program;
    std::vector<std::string> settings;  // KEY=VALUE
    std::string presetFile;  // .fxp or .fxb loaded after the program, before the settings
    std::string automationFile;
    std::string midiFile;
    std::string format;  // output container
    std::string channelMap;  // --channels, see ChannelMap.h
    std::string sidechainFile;
    std::optional<int> outputChannels;
    bool latencyCompensation = true;
    double tempo = 120.0;
    std::string meter = "4/4";
    double startPpq = 0.0;
    std::optional<double> tailSeconds;  // else the plug-in's own tail
    double benchSeconds = 30.0;
    std::optional<bool> isolate;          // --isolate or --no-isolate; unset: the command's default
    std::optional<double> timeoutSeconds;  // an isolated run's time limit
};

// Throws a usage error (exit status 2) for anything it cannot take.
Options parseOptions(const std::vector<std::string>& arguments);

const char* usageText();
