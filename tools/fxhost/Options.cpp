/*
 * Turns fxhost's argument list into an Options value with CLI11. For render, parseOptions first
 * cuts the line at each '+' word. Every part but the last is parsed by parseStage into its own
 * PluginStage. The last part, with 'render' put back in front, goes to the full command tree,
 * which buildCommands binds to the Options and to the chain's last stage. CLI11 consumes a vector
 * from its end, so every parse gets its arguments reversed; help and version requests come back as
 * text with no command, and every refusal is rethrown by reject or parseStage as one usage error
 * that says where to read more.
 */
#include "Options.h"

#include "FxError.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Only a word that is exactly '+' splits a render line; a '+' inside a longer word, such as
// 'a+b.so', is left whole.
constexpr const char* kChainSeparator = "+";

// Prints a bound compactly for messages: %.10g gives 1536000, 0.001 and 1000000 (for 1e6) rather
// than exponents or trailing zeros.
std::string numberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// Why text is no number from low to high (a whole one if asked); empty when it is.
std::string numberProblem(const std::string& text, double low, double high, bool whole)
{
    // strtod must consume the whole text: '48k' stops at 'k', so end is not at the terminator. An
    // empty text is refused before its end is looked at, and inf and nan parse but are refused as
    // not finite.
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value))
        return "takes a number, not '" + text + "'";
    // With whole set, '1.5' is refused here, while '2.0' passes and is later stored as 2.
    if (whole && value != std::floor(value))
        return "takes a whole number, not '" + text + "'";
    // Bounds are inclusive: --tempo 999 passes, and --tempo 1000 gets 'takes 1 to 999, not 1000'.
    if (value < low || value > high)
        return "takes " + numberText(low) + " to " + numberText(high) + ", not " + text;
    // CLI11 reads an empty string from a validator as success.
    return "";
}

// Validation and storage are split. The validator checks the text, and only text that passed
// reaches the callback, which parses it again with strtod and hands the double to store. store
// writes into whatever Options or stage it captured by reference, so that object must outlive the
// parse.
CLI::Option* addNumber(CLI::App& app, const std::string& name, double low, double high, bool whole,
                       const std::string& typeName, const std::string& help, std::function<void(double)> store)
{
    // The bounds are captured by value, so the validator still holds them after this function
    // returns.
    CLI::Validator range([=](std::string& text) { return numberProblem(text, low, high, whole); }, "");
    return app
        .add_option_function<std::string>(
            name, [store](const std::string& text) { store(std::strtod(text.c_str(), nullptr)); }, help)
        ->type_name(typeName)
        ->check(range);
}

// Adds the options that belong to one plug-in of a chain, writing into the stage by reference.
// events adds --automate and --midi, which only render and the stages before a '+' take.
void addStageOptions(CLI::App& app, PluginStage& stage, bool events)
{
    // 1 << 20 is 1048576, the highest program number accepted.
    addNumber(app, "--program", 0, 1 << 20, true, "N", "select program N first",
              [&stage](double value) { stage.program = static_cast<int>(value); });
    app.add_option("--preset", stage.presetFile, "then load a program (.fxp) or bank (.fxb) file")->type_name("FILE");
    // allow_extra_args(false) makes each --set take exactly one KEY=VALUE, so several settings
    // need --set repeated, each appending to stage.settings.
    app.add_option("--set", stage.settings,
                   "then set a parameter, named or numbered, to a value in 0..1; repeatable")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    if (!events)
        return;
    app.add_option("--automate", stage.automationFile, "automation: lines 'seconds,parameter,value'")
        ->type_name("FILE.csv");
    app.add_option("--midi", stage.midiFile, "MIDI events from a standard MIDI file")->type_name("FILE.mid");
}

// Shared by render and bench. Options not given keep the defaults in Options, and rate stays unset
// unless --rate is given.
void addTransportOptions(CLI::App& app, Options& options)
{
    addNumber(app, "--rate", 1000, 1536000, false, "HZ", "the sample rate to run at (default: the input's)",
              [&options](double value) { options.rate = value; });
    addNumber(app, "--block", 1, 65536, true, "N", "frames per process call (512)",
              [&options](double value) { options.block = static_cast<int>(value); });
    addNumber(app, "--tempo", 1, 999, false, "BPM", "the transport's tempo (120)",
              [&options](double value) { options.tempo = value; });
    app.add_option("--meter", options.meter, "the transport's metre (4/4)")->type_name("N/D");
    // The start may be negative, down to -1e6 quarters.
    addNumber(app, "--start-ppq", -1e6, 1e6, false, "Q", "the transport's position at the start, in quarters (0)",
              [&options](double value) { options.startPpq = value; });
}

// The isolation options; isolateHelp and timeoutHelp replace the usual texts where given.
void addIsolationOptions(CLI::App& app, Options& options, bool byDefault, const char* isolateHelp = nullptr,
                         const char* timeoutHelp = nullptr)
{
    // choose records an explicit choice in options.isolate and throws ValidationError when the
    // opposite flag was already seen. '--isolate --isolate' passes, while '--isolate --no-isolate'
    // fails, and reject turns that failure into a usage line.
    const auto choose = [&options](bool isolate, const char* name, const char* other) {
        if (options.isolate && *options.isolate != isolate)
            throw CLI::ValidationError(name, std::string("contradicts ") + other);
        options.isolate = isolate;
    };
    // byDefault only changes the help text. No default is stored here: isolate stays unset when
    // neither flag is given.
    app.add_flag_function(
        "--isolate", [choose](std::int64_t) { choose(true, "--isolate", "--no-isolate"); },
        isolateHelp ? isolateHelp
        : byDefault ? "run the plug-in in a child process: a crash or hang ends with one line (default)"
                    : "run the plug-in in a child process: a crash or hang ends with one line");
    app.add_flag_function(
        "--no-isolate", [choose](std::int64_t) { choose(false, "--no-isolate", "--isolate"); },
        "run the plug-in in fxhost itself");
    // The shortest limit is 0.001 s. Combining --timeout with --no-isolate is refused after
    // parsing, in parseOptions.
    addNumber(app, "--timeout", 0.001, 1e6, false, "SECONDS",
              timeoutHelp ? timeoutHelp : "stop an isolated run after this long (isolates bench too)",
              [&options](double value) { options.timeoutSeconds = value; });
}

// Each subcommand made here repeats the top's version flag, so 'fxhost render --version' also
// prints the version, and gets the same 28-column option layout as the top.
CLI::App* addCommand(CLI::App& top, const std::string& name, const std::string& description)
{
    CLI::App* command = top.add_subcommand(name, description);
    command->get_formatter()->column_width(28);
    command->set_version_flag("--version", top.version());
    return command;
}

const char* const kRenderFooter =
    "Plug-ins joined by + run in series: render P1 [--set ...] + P2 [--set ...] IN OUT. --program,\n"
    "--preset, --set, --automate and --midi belong to the plug-in before them; every other option\n"
    "goes after the last plug-in and applies to the whole chain. An output feeds the next plug-in's\n"
    "input of the same number; a single output feeds every input.\n"
    "\n"
    "IN '-' reads standard input; OUT '-' writes WAV (or --format) to standard output. An existing\n"
    "OUT is replaced in one step once the render is complete; the input file, folders and FIFOs\n"
    "are refused as OUT, and with --no-clobber any OUT that exists. The output's format follows its\n"
    "extension (.wav, .flac, .aiff or .aif) unless --format names one.\n"
    "\n"
    "With --rate unlike the input's rate, the input and the sidechain are converted to it, where\n"
    "this build can; the output is written at --rate.\n"
    "\n"
    "The plug-ins' latency is taken out of the output unless --no-latency-compensation, and the\n"
    "tail they ask for is rendered unless --tail sets one.\n"
    "\n"
    "--channels IN[:OUT]: IN names, for the first plug-in's inputs 1, 2, ... in turn, a channel N\n"
    "of the input, sN of the sidechain or - for silence; OUT names, for the output's channels in\n"
    "turn, an output N of the last plug-in or -. 2,1 swaps left and right; 1,2,s1,s1 feeds a mono\n"
    "sidechain to inputs 3 and 4; :3,4 writes outputs 3 and 4. By default input i takes channel i\n"
    "and the sidechain the inputs after the first two; the output keeps the input's channel count;\n"
    "a mono file or plug-in output fills a stereo pair.";

// Every command binds its PLUGIN and stage options to the same PluginStage and its other options
// to the shared Options. That works because the top requires exactly one command per run.
void buildCommands(CLI::App& top, Options& options, PluginStage& stage)
{
    CLI::App* info = addCommand(top, "info", "tell what a plug-in offers: its parameters, programs and channels");
    info->add_option("PLUGIN", stage.plugin, "the plug-in library")->required();
    addStageOptions(*info, stage, false);
    info->add_flag("--json", options.json, "as JSON");
    info->add_flag("--trace", options.trace, "count the plug-in's requests to the host");
    addIsolationOptions(*info, options, true);

    // In a chain, this PLUGIN is the last plug-in: parseOptions has already removed the earlier
    // ones and their options from the line.
    CLI::App* render = addCommand(top, "render", "render an audio file through one plug-in or a chain of them");
    render->add_option("PLUGIN", stage.plugin, "the plug-in library (the last, in a chain)")->required();
    render->add_option("IN", options.input, "the input audio file, or - for standard input")->required();
    render->add_option("OUT", options.output, "the output audio file, or - for standard output")->required();
    addStageOptions(*render, stage, true);
    addTransportOptions(*render, options);
    addNumber(*render, "--tail", 0, 3600, false, "SECONDS", "render this long after the input (default: as asked)",
              [&options](double value) { options.tailSeconds = value; });
    // This is a flag function rather than a bound bool, because latencyCompensation defaults to
    // true and the flag only clears it.
    render->add_flag_function(
        "--no-latency-compensation", [&options](std::int64_t) { options.latencyCompensation = false; },
        "keep the plug-ins' latency at the output's start");
    render->add_option("--channels", options.channelMap, "which channels feed the inputs, and which outputs are written")
        ->type_name("IN[:OUT]");
    render->add_option("--sidechain", options.sidechainFile, "a second audio file for the inputs after the first two")
        ->type_name("FILE");
    addNumber(*render, "--output-channels", 1, 1024, true, "N", "channels in the output file",
              [&options](double value) { options.outputChannels = static_cast<int>(value); });
    render->add_option("--format", options.format, "the output's format: wav, flac or aiff")->type_name("NAME");
    render->add_flag("--no-clobber", options.noClobber, "refuse an output that exists");
    render->add_flag("--trace", options.trace, "count the plug-ins' requests to the host");
    addIsolationOptions(*render, options, true);
    render->footer(kRenderFooter);

    CLI::App* bench = addCommand(top, "bench", "measure a plug-in's processing cost");
    bench->add_option("PLUGIN", stage.plugin, "the plug-in library")->required();
    addStageOptions(*bench, stage, false);
    addTransportOptions(*bench, options);
    addNumber(*bench, "--seconds", 0.001, 3600, false, "S", "audio to process (30)",
              [&options](double value) { options.benchSeconds = value; });
    bench->add_flag("--csv", options.csv, "as CSV");
    bench->add_flag("--trace", options.trace, "count the plug-in's requests to the host");
    addIsolationOptions(*bench, options, false);

    CLI::App* preset = addCommand(top, "preset", "write preset files");
    // preset does nothing on its own, so it requires one subcommand; a bare 'preset' fails here
    // and reject gives the preset-specific message.
    preset->require_subcommand(1);
    // save is added under preset directly rather than through addCommand, so its version flag is
    // set by hand below.
    CLI::App* save = preset->add_subcommand(
        "save", "write the plug-in's program (.fxp) or every program (.fxb), as its chunk where it keeps one");
    save->set_version_flag("--version", top.version());
    save->add_option("PLUGIN", stage.plugin, "the plug-in library")->required();
    save->add_option("OUT", options.output, "the preset file: .fxp or .fxb")->required();
    addStageOptions(*save, stage, false);
    save->add_flag("--no-clobber", options.noClobber, "refuse an output that exists");
    save->add_flag("--trace", options.trace, "count the plug-in's requests to the host");

    CLI::App* shot = addCommand(top, "shot", "draw a suite plug-in's editor, with no display, into a PNG file");
    shot->add_option("PLUGIN", stage.plugin, "the plug-in: vorTrem, vorPan, KZM, Wibbo or one of their libraries")
        ->required();
    shot->add_option("OUT", options.output, "the picture: a .png file, or - for standard output")->required();
    addStageOptions(*shot, stage, false);
    shot->add_flag("--splash", options.splash, "with the about picture shown");
    shot->add_flag("--no-clobber", options.noClobber, "refuse an output that exists");
    addIsolationOptions(*shot, options, true);

    CLI::App* validate = addCommand(top, "validate", "run a battery of checks against any VST 2 plug-in library");
    validate->add_option("PLUGIN", stage.plugin, "the plug-in library")->required();
    // The seed is stored with strtoull only after the validator below has accepted the text, so by
    // then the digits are known to fit in 64 bits.
    validate->add_option_function<std::string>(
                "--seed",
                [&options](const std::string& text) { options.seed = std::strtoull(text.c_str(), nullptr, 10); },
                "replay a run with its seed (default: a random one, printed first)")
        ->type_name("N")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Only 1 to 20 plain digits go on to strtoull. Signs, spaces and an empty text are
                // refused first, since strtoull would accept a leading '-' and wrap it.
                const bool digits = !text.empty() && text.size() <= 20 &&
                                    text.find_first_not_of("0123456789") == std::string::npos;
                // errno is cleared first because strtoull only sets it on failure. ERANGE then
                // marks a value above 18446744073709551615, such as the 20-digit
                // 18446744073709551616.
                errno = 0;
                if (digits)
                    std::strtoull(text.c_str(), nullptr, 10);
                return digits && errno == 0 ? std::string() : "takes a whole number from 0 to 18446744073709551615, not '" + text + "'";
            },
            ""));
    addNumber(*validate, "--strictness", 1, 10, true, "1-10", "how much work each check does (5: a few seconds)",
              [&options](double value) { options.strictness = static_cast<int>(value); });
    validate->add_option("--check", options.checks,
                         "run only this check, by its name in the report (\"editor\", \"null buffers\"); repeatable")
        ->type_name("NAME");
    validate->add_flag("--json", options.json, "as JSON");
    // validate replaces both help texts, since here isolation and the time limit apply to each
    // check separately.
    addIsolationOptions(*validate, options, true,
                        "run each check in a child process: a crash or hang fails that check, in one line (default)",
                        "stop a check that runs longer and fail it (default 60, more above strictness 5)");
    // Between an isolated run and its child only.
    validate->add_option("--report-to", options.reportFile)->group("");
    // Like --report-to, this option is hidden from help by the empty group and takes 0 to 1000.
    addNumber(*validate, "--first-check", 0, 1000, true, "N", "", [&options](double value) {
        options.firstCheck = static_cast<int>(value);
    })->group("");
    validate->footer(
        "Runs each check in a child process (unless --no-isolate): a crash or hang of the plug-in fails\n"
        "the check it happened in, in one line, and the run goes on with the next. --timeout limits each\n"
        "check (default 60 s, longer at strictness above 5). Exit status 0 when every check passes, 1\n"
        "when one fails, 2 for a wrong command line.");
}

// The subcommands the command line chose, outermost first.
std::vector<const CLI::App*> chosenCommands(const CLI::App& top)
{
    // At each level the first chosen subcommand is followed, so 'preset save' gives [preset,
    // save]. An empty result means no command was recognised.
    std::vector<const CLI::App*> path;
    const CLI::App* app = &top;
    while (!app->get_subcommands().empty()) {
        app = app->get_subcommands().front();
        path.push_back(app);
    }
    return path;
}

std::string commandName(const std::vector<const CLI::App*>& path)
{
    // Gives 'fxhost preset save' for that path, or plain 'fxhost' when nothing was chosen;
    // messages use it in their '--help' pointer.
    std::string name = "fxhost";
    for (const CLI::App* app : path)
        name += " " + app->get_name();
    return name;
}

// A lone '-' stands for standard input or output, not an option, hence the length test.
bool isOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

// '--rate=48000' gives '--rate'; an argument without '=' is returned whole.
std::string optionName(const std::string& argument) { return argument.substr(0, argument.find('=')); }

// The commands that know the option, e.g. "render and bench".
std::string commandsKnowing(const CLI::App& top, const std::string& option)
{
    std::vector<std::string> names;
    // The filter that accepts all lists every subcommand, not only those the parse chose. preset's
    // options live on save, so save is asked in preset's place while the message still names
    // preset.
    for (const CLI::App* command : top.get_subcommands([](const CLI::App*) { return true; })) {
        const CLI::App* known = command->get_name() == "preset" ? command->get_subcommand("save") : command;
        if (known->get_option_no_throw(option) != nullptr)
            names.push_back(command->get_name());
    }
    std::string text;
    // Joined as 'render', 'render and bench' or 'info, render and bench'.
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

std::string firstExtra(const CLI::App& top)
{
    // remaining(true) also collects what chosen subcommands left over, so an extra after 'render'
    // is found too; only the first one is reported.
    const std::vector<std::string> extras = top.remaining(true);
    return extras.empty() ? std::string() : extras.front();
}

// What is wrong with an argument no command took.
std::string extraMessage(const CLI::App& top, const std::vector<const CLI::App*>& path, const std::string& extra)
{
    // A plain word is read as a meant command when no command was chosen, and as a surplus
    // positional after one.
    if (!isOption(extra))
        return path.empty() ? "unknown command '" + extra + "' (info, render, bench, preset, shot or validate)"
                            : "unexpected argument '" + extra + "'";
    const std::string option = optionName(extra);
    // The chosen command knows this option yet did not take it, so the option stood where that
    // command could not parse it, such as before the command's name.
    if (!path.empty() && path.back()->get_option_no_throw(option) != nullptr)
        return option + " goes after '" + path.back()->get_name() + "'";
    // Otherwise every command is asked, to tell the user which ones take the option.
    const std::string others = commandsKnowing(top, option);
    if (others.empty())
        return "unknown option " + option;
    if (path.empty())
        return option + " goes after a command (" + others + ")";
    return option + " does not apply to " + path.back()->get_name() + " (only to " + others + ")";
}

// A one-line message for what CLI11 refused, naming the command and where to read more.
[[noreturn]] void reject(const CLI::App& top, const CLI::ParseError& error)
{
    // The path and the extras are read from top after the failed parse, so they show how far that
    // parse got.
    const std::vector<const CLI::App*> path = chosenCommands(top);
    const std::string extra = firstExtra(top);
    std::string message = error.what();
    // A RequiredError with no command but a leftover argument is reported through that argument,
    // because a misspelt command leaves the command missing: 'rendr a.so' gives "unknown command
    // 'rendr'".
    const bool required = dynamic_cast<const CLI::RequiredError*>(&error) != nullptr;
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr || (required && path.empty() && !extra.empty()))
        message = extraMessage(top, path, extra);
    else if (required && path.empty())
        message = "no command given (info, render, bench, preset, shot or validate)";
    else if (required && path.back()->get_name() == "preset")
        message = "preset needs a subcommand: save PLUGIN OUT.fxp|OUT.fxb";
    // Every refusal leaves as a usage error with a pointer such as '(see: fxhost render --help)';
    // CLI11's own text is kept for cases not singled out above.
    throw usageError(message + " (see: " + commandName(path) + " --help)");
}

// CLI11 takes the arguments last first.
std::vector<std::string> reversed(std::vector<std::string> arguments)
{
    // CLI11's vector parse consumes from the back, so the order is flipped once here. The vector
    // is taken by value, so the caller's copy keeps its order.
    std::reverse(arguments.begin(), arguments.end());
    return arguments;
}

// A chain's plug-ins before the last: each a library and its own options, nothing else.
void parseStage(const std::vector<std::string>& arguments, PluginStage& stage, std::size_t number)
{
    // A small app holding only PLUGIN and the stage options, with its help flag removed, so
    // '--help' or any render-wide option before a '+' ends up as an extra.
    CLI::App app("", "render");
    app.allow_windows_style_options(false);
    app.set_help_flag();
    app.add_option("PLUGIN", stage.plugin)->required();
    addStageOptions(app, stage, true);
    try {
        // Parse errors are turned into usage errors that number the stage by its place in the
        // chain, counting from 1.
        app.parse(reversed(arguments));
    } catch (const CLI::ExtrasError&) {
        // Only the first leftover is named: 'render a.so --rate 48000 + b.so ...' gives '--rate is
        // no option of plug-in 1 in the chain'.
        const std::string first = app.remaining().front();
        if (isOption(first))
            throw usageError(optionName(first) + " is no option of plug-in " + std::to_string(number) +
                             " in the chain: give the options of the whole render after the last plug-in"
                             " (see: fxhost render --help)");
        throw usageError("'" + first + "' follows plug-in " + std::to_string(number) +
                         " in the chain: plug-ins are joined by + (see: fxhost render --help)");
    } catch (const CLI::ParseError& error) {
        // An empty part comes from a leading '+' or from two '+' in a row, and it fails on the
        // required PLUGIN.
        if (arguments.empty())
            throw usageError("no plug-in before + (see: fxhost render --help)");
        throw usageError("plug-in " + std::to_string(number) + " in the chain: " + error.what() +
                         " (see: fxhost render --help)");
    }
}

}  // namespace

std::string Options::pluginNames() const
{
    // Each plug-in is quoted, and the ones after the first are joined with ' + '; names being
    // empty marks the first.
    std::string names;
    for (const PluginStage& stage : chain)
        names += (names.empty() ? "'" : " + '") + stage.plugin + "'";
    return names;
}

Options parseOptions(const std::vector<std::string>& arguments)
{
    // Works on a copy, so the help rewrite and the chain split leave the caller's arguments alone.
    std::vector<std::string> line = arguments;
    // "help" and "help COMMAND" as other tools have them.
    if (!line.empty() && line.front() == "help") {
        // 'help render' becomes 'render --help', and 'help' alone becomes '--help'.
        line.erase(line.begin());
        line.push_back("--help");
    }

    // render P1 [options] + P2 [options] ... IN OUT [options]: every part but the last is
    // one plug-in of the chain.
    std::vector<std::vector<std::string>> stages;
    // The split applies only when 'render' is the first word, and a render line with no '+' is
    // left as it is.
    if (!line.empty() && line.front() == "render") {
        auto from = line.begin() + 1;
        for (auto plus = std::find(from, line.end(), kChainSeparator); plus != line.end();
             plus = std::find(from, line.end(), kChainSeparator)) {
            // Each part holds the words between two separators. 'render a.so --set x=1 + b.so in
            // out' gives the part [a.so, --set, x=1] and leaves the line as [render, b.so, in,
            // out].
            stages.emplace_back(from, plus);
            from = plus + 1;
        }
        if (!stages.empty()) {
            std::vector<std::string> last = {"render"};
            last.insert(last.end(), from, line.end());
            line = last;
        }
    }

    Options options;
    // One stage per part, plus the last, which the full parse fills. The vector must not be
    // resized after this, because buildCommands keeps a reference to its last element.
    options.chain.resize(stages.size() + 1);
    // The earlier stages are parsed before the main line, so an error in a stage is reported even
    // when the rest of the line is also wrong.
    for (std::size_t i = 0; i < stages.size(); ++i)
        parseStage(stages[i], options.chain[i], i + 1);

    CLI::App top("fxhost: a VST 2 host on the command line. Renders audio files through plug-ins, tells what a "
                 "plug-in offers, measures its cost, draws the suite's editors and validates any plug-in.",
                 "fxhost");
    top.set_version_flag("--version", "fxhost " FXHOST_VERSION);
    // Paths such as /tmp/in.wav are arguments on every system, never /options.
    top.allow_windows_style_options(false);
    // With exactly one command required, chosenCommands(top) is never empty after a successful
    // parse.
    top.require_subcommand(1);
    top.get_formatter()->column_width(28);
    buildCommands(top, options, options.chain.back());
    try {
        // Help and version requests arrive as exceptions. Each returns an Options whose text is
        // set and whose command is empty, for the caller to print.
        top.parse(reversed(line));
    } catch (const CLI::CallForHelp&) {
        options.text = top.help();
        return options;
    } catch (const CLI::CallForAllHelp&) {
        options.text = top.help("", CLI::AppFormatMode::All);
        return options;
    } catch (const CLI::CallForVersion& version) {
        options.text = std::string(version.what()) + "\n";
        return options;
    } catch (const CLI::ParseError& error) {
        // reject always throws, so only a successful parse reaches the lines below.
        reject(top, error);
    }
    // For 'preset save' the command is 'preset', the outermost one.
    options.command = chosenCommands(top).front()->get_name();
    // Only an explicit --no-isolate conflicts with --timeout; with isolate unset, the check
    // passes.
    if (options.timeoutSeconds && options.isolate == false)
        throw usageError("--timeout needs an isolated run, not --no-isolate (see: fxhost " + options.command +
                         " --help)");
    return options;
}
