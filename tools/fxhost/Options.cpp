#include "Options.h"

#include "FxError.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace {

double number(const std::string& option, const std::string& text, double low, double high)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value))
        throw usageError(option + " takes a number, not '" + text + "'");
    if (value < low || value > high)
        throw usageError(option + " must lie between " + std::to_string(low).substr(0, 8) + " and " +
                         std::to_string(high).substr(0, 8) + ", not " + text);
    return value;
}

int integer(const std::string& option, const std::string& text, int low, int high)
{
    const double value = number(option, text, low, high);
    if (value != std::floor(value))
        throw usageError(option + " takes a whole number, not '" + text + "'");
    return static_cast<int>(value);
}

struct OptionRule {
    const char* commands;  // where the option applies
    bool takesValue;
    std::function<void(Options&, const std::string&)> apply;
};

const std::map<std::string, OptionRule>& rules()
{
    static const std::map<std::string, OptionRule> table = {
        {"--json", {"info", false, [](Options& o, const std::string&) { o.json = true; }}},
        {"--csv", {"bench", false, [](Options& o, const std::string&) { o.csv = true; }}},
        {"--trace", {"info render bench preset", false, [](Options& o, const std::string&) { o.trace = true; }}},
        {"--rate",
         {"render bench", true,
          [](Options& o, const std::string& v) { o.rate = number("--rate", v, 1000.0, 1536000.0); }}},
        {"--block",
         {"render bench", true, [](Options& o, const std::string& v) { o.block = integer("--block", v, 1, 65536); }}},
        {"--program",
         {"info render bench preset", true,
          [](Options& o, const std::string& v) { o.program = integer("--program", v, 0, 1 << 20); }}},
        {"--set", {"info render bench preset", true, [](Options& o, const std::string& v) { o.settings.push_back(v); }}},
        {"--preset", {"info render bench preset", true, [](Options& o, const std::string& v) { o.presetFile = v; }}},
        {"--automate", {"render", true, [](Options& o, const std::string& v) { o.automationFile = v; }}},
        {"--midi", {"render", true, [](Options& o, const std::string& v) { o.midiFile = v; }}},
        {"--format", {"render", true, [](Options& o, const std::string& v) { o.format = v; }}},
        {"--no-clobber", {"render preset", false, [](Options& o, const std::string&) { o.noClobber = true; }}},
        {"--channels", {"render", true, [](Options& o, const std::string& v) { o.channelMap = v; }}},
        {"--sidechain", {"render", true, [](Options& o, const std::string& v) { o.sidechainFile = v; }}},
        {"--output-channels",
         {"render", true,
          [](Options& o, const std::string& v) { o.outputChannels = integer("--output-channels", v, 1, 1024); }}},
        {"--no-latency-compensation",
         {"render", false, [](Options& o, const std::string&) { o.latencyCompensation = false; }}},
        {"--tempo",
         {"render bench", true, [](Options& o, const std::string& v) { o.tempo = number("--tempo", v, 1.0, 999.0); }}},
        {"--meter", {"render bench", true, [](Options& o, const std::string& v) { o.meter = v; }}},
        {"--start-ppq",
         {"render bench", true,
          [](Options& o, const std::string& v) { o.startPpq = number("--start-ppq", v, -1e6, 1e6); }}},
        {"--tail",
         {"render", true, [](Options& o, const std::string& v) { o.tailSeconds = number("--tail", v, 0.0, 3600.0); }}},
        {"--seconds",
         {"bench", true,
          [](Options& o, const std::string& v) { o.benchSeconds = number("--seconds", v, 0.001, 3600.0); }}},
        {"--isolate", {"info render bench", false, [](Options& o, const std::string&) { o.isolate = true; }}},
        {"--no-isolate", {"info render bench", false, [](Options& o, const std::string&) { o.isolate = false; }}},
        {"--timeout",
         {"info render bench", true,
          [](Options& o, const std::string& v) { o.timeoutSeconds = number("--timeout", v, 0.001, 1e6); }}},
    };
    return table;
}

bool appliesTo(const char* commands, const std::string& command)
{
    const std::string list = std::string(" ") + commands + " ";
    return list.find(" " + command + " ") != std::string::npos;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& arguments)
{
    Options options;
    if (arguments.empty())
        throw usageError("no command given (try: fxhost help)");
    options.command = arguments[0];
    if (options.command == "help" || options.command == "--help" || options.command == "-h") {
        options.command = "help";
        return options;
    }
    if (options.command != "info" && options.command != "render" && options.command != "bench" &&
        options.command != "preset")
        throw usageError("unknown command '" + options.command + "' (try: fxhost help)");

    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        if (argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            options.positional.push_back(argument);
            continue;
        }
        std::string value;
        bool inlineValue = false;
        const std::size_t equals = argument.find('=');
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
            inlineValue = true;
        }
        const auto rule = rules().find(argument);
        if (rule == rules().end())
            throw usageError("unknown option " + argument);
        if (!appliesTo(rule->second.commands, options.command))
            throw usageError(argument + " does not apply to " + options.command);
        if (rule->second.takesValue && !inlineValue) {
            if (i + 1 >= arguments.size())
                throw usageError(argument + " needs a value");
            value = arguments[++i];
        } else if (!rule->second.takesValue && inlineValue) {
            throw usageError(argument + " takes no value");
        }
        rule->second.apply(options, value);
    }

    if (options.timeoutSeconds && options.isolate == false)
        throw usageError("--timeout needs an isolated run, not --no-isolate");

    if (options.command == "preset") {
        if (options.positional.size() != 3 || options.positional[0] != "save")
            throw usageError("preset needs: save PLUGIN OUT.fxp|OUT.fxb");
        return options;
    }
    const std::size_t wanted = options.command == "render" ? 3 : 1;
    if (options.positional.size() != wanted)
        throw usageError(options.command == "render" ? "render needs a plug-in, an input file and an output file"
                                                     : options.command + " needs one plug-in library");
    return options;
}

const char* usageText()
{
    return "usage:\n"
           "  fxhost info PLUGIN [--program N] [--preset FILE] [--set KEY=VALUE]... [--json] [--trace]\n"
           "  fxhost render PLUGIN IN OUT [--rate HZ] [--block N] [--program N] [--preset FILE]\n"
           "                [--set KEY=VALUE]...\n"
           "                [--automate FILE.csv] [--midi FILE.mid] [--tempo BPM] [--meter 4/4]\n"
           "                [--start-ppq Q] [--tail SECONDS] [--no-latency-compensation]\n"
           "                [--channels IN[:OUT]] [--sidechain FILE] [--output-channels N]\n"
           "                [--format wav|flac|aiff] [--no-clobber] [--trace]\n"
           "  fxhost bench PLUGIN [--seconds S] [--block N] [--rate HZ] [--program N] [--preset FILE]\n"
           "                [--set KEY=VALUE]... [--tempo BPM] [--meter 4/4] [--csv] [--trace]\n"
           "  fxhost preset save PLUGIN OUT.fxp|OUT.fxb [--program N] [--preset FILE]\n"
           "                [--set KEY=VALUE]... [--no-clobber] [--trace]\n"
           "  info, render, bench: [--isolate | --no-isolate] [--timeout SECONDS]\n"
           "\n"
           "KEY is a parameter index or its name (spaces trimmed, any case); VALUE lies in 0..1.\n"
           "--program selects a program, --preset then loads a program (.fxp) or bank (.fxb) file,\n"
           "  --set then changes single parameters. preset save writes the current program (.fxp)\n"
           "  or every program (.fxb), as the plug-in's chunk where it keeps its state in one.\n"
           "Automation files hold lines 'seconds,parameter,value'.\n"
           "IN '-' reads standard input; OUT '-' writes WAV (or --format) to standard output.\n"
           "An existing OUT is replaced in one step once the render is complete; the input file,\n"
           "folders and FIFOs are refused as OUT, and with --no-clobber any OUT that exists.\n"
           "The plug-in's latency is taken out of the output unless --no-latency-compensation, and\n"
           "the tail it asks for is rendered unless --tail sets one.\n"
           "--channels IN[:OUT]: IN names, for the plug-in's inputs 1, 2, ... in turn, a channel N of\n"
           "  the input, sN of the sidechain or - for silence; OUT names, for the output's channels in\n"
           "  turn, a plug-in output N or -. 2,1 swaps left and right; 1,2,s1,s1 feeds a mono\n"
           "  sidechain to inputs 3 and 4; :3,4 writes outputs 3 and 4. By default input i takes\n"
           "  channel i and the sidechain the inputs after the first two; the output keeps the\n"
           "  input's channel count; a mono file or plug-in output fills a stereo pair.\n"
           "The output's format follows its extension (.wav, .flac, .aiff or .aif) unless --format\n"
           "names one.\n"
           "--isolate runs the plug-in in a child process, so that a crash or a hang ends with one line\n"
           "and status 1; on by default for info and render, off for bench. --timeout stops it after\n"
           "SECONDS (and isolates bench too).\n";
}
