// fxhost's command line as the parser reads it: which plug-in each option belongs to in
// a chain, what every command takes, and one clear line for what it cannot take.
#include "FxError.h"
#include "Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// Options between a plug-in and the next + belong to that plug-in; after IN and OUT come the
// render's own options, while --midi there goes to the last plug-in of the chain.
TEST(CommandLine, ChainOptionsBelongToThePlugInBeforeThem)
{
    const Options options = parseOptions({"render", "a.so", "--set", "depth=1", "--program", "2", "+", "b.so",
                                          "--automate", "b.csv", "+", "c.so", "--set", "x=0", "in.wav", "out.wav",
                                          "--block", "64", "--midi", "c.mid"});
    EXPECT_EQ(options.command, "render");
    ASSERT_EQ(options.chain.size(), 3u);
    EXPECT_EQ(options.chain[0].plugin, "a.so");
    EXPECT_EQ(options.chain[0].settings, Arguments{"depth=1"});
    // --program parses to a number, 2 here; a plug-in given none has no program value at all, as
    // chain[1] shows.
    EXPECT_EQ(options.chain[0].program, 2);
    EXPECT_EQ(options.chain[1].plugin, "b.so");
    EXPECT_EQ(options.chain[1].automationFile, "b.csv");
    EXPECT_TRUE(options.chain[1].settings.empty());
    EXPECT_FALSE(options.chain[1].program.has_value());
    EXPECT_EQ(options.chain[2].plugin, "c.so");
    EXPECT_EQ(options.chain[2].settings, Arguments{"x=0"});
    EXPECT_EQ(options.chain[2].midiFile, "c.mid");
    EXPECT_EQ(options.input, "in.wav");
    EXPECT_EQ(options.output, "out.wav");
    EXPECT_EQ(options.block, 64);
    // pluginNames quotes each library path and joins them with ' + '.
    EXPECT_EQ(options.pluginNames(), "'a.so' + 'b.so' + 'c.so'");
}

TEST(CommandLine, TakesWhatUsersWrite)
{
    // "-" is taken as IN and as OUT, --set takes its value after = as well as after a space,
    // spaces inside a setting are kept, and -4 is read as a value, not an option.
    const Options render = parseOptions({"render", "p.so", "-", "-", "--set=a=0.5", "--set", "b = 1", "--start-ppq",
                                         "-4", "--rate", "44100", "--tail", "0", "--no-isolate"});
    EXPECT_EQ(render.input, "-");
    EXPECT_EQ(render.output, "-");
    EXPECT_EQ(render.plugin().settings, (Arguments{"a=0.5", "b = 1"}));
    // Numbers come back as doubles: --start-ppq -4 as -4.0, --tail 0 as 0.0.
    EXPECT_EQ(render.startPpq, -4.0);
    EXPECT_EQ(render.rate, 44100.0);
    EXPECT_EQ(render.tailSeconds, 0.0);
    EXPECT_EQ(render.isolate, false);

    // preset save takes the plug-in and then its output file; --program still belongs to the
    // plug-in.
    const Options save = parseOptions({"preset", "save", "p.so", "p.fxb", "--program", "1", "--no-clobber"});
    EXPECT_EQ(save.command, "preset");
    EXPECT_EQ(save.plugin().plugin, "p.so");
    EXPECT_EQ(save.output, "p.fxb");
    EXPECT_EQ(save.plugin().program, 1);
    EXPECT_TRUE(save.noClobber);

    // --timeout and --csv are taken by bench.
    const Options bench = parseOptions({"bench", "p.so", "--timeout", "2", "--csv"});
    EXPECT_EQ(bench.timeoutSeconds, 2.0);
    EXPECT_TRUE(bench.csv);
}

TEST(CommandLine, HelpAndVersionAreTextToPrint)
{
    // Help gives text to print and leaves the command empty; help render must give the same text
    // as render --help.
    const Options renderHelp = parseOptions({"render", "--help"});
    EXPECT_TRUE(renderHelp.command.empty());
    EXPECT_NE(renderHelp.text.find("fxhost render"), std::string::npos) << renderHelp.text;
    EXPECT_NE(renderHelp.text.find("--sidechain"), std::string::npos);
    EXPECT_EQ(parseOptions({"help", "render"}).text, renderHelp.text);
    EXPECT_NE(parseOptions({"preset", "save", "--help"}).text.find("OUT"), std::string::npos);
    EXPECT_NE(parseOptions({"help"}).text.find("render"), std::string::npos);
    // --version works alone or after a command; either way the text starts with "fxhost ", which
    // rfind at 0 tests.
    for (const Arguments& line : {Arguments{"--version"}, Arguments{"info", "--version"}}) {
        const Options version = parseOptions(line);
        EXPECT_TRUE(version.command.empty());
        EXPECT_EQ(version.text.rfind("fxhost ", 0), 0u) << version.text;
    }
}

// One command line the parser must refuse, and a piece of the message it must give.
struct Refusal {
    Arguments arguments;
    const char* message;
};

class CommandLineRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(CommandLineRefusal, SaysWhatIsWrongInOneLine)
{
    // Every refusal must be an FxError with the usage exit status, contain the expected text,
    // point to --help and fit on one line.
    try {
        parseOptions(GetParam().arguments);
        // Reached only if parseOptions accepted the line.
        FAIL() << "taken";
    } catch (const FxError& error) {
        const std::string message = error.what();
        EXPECT_EQ(error.exitStatus(), FxError::kUsage);
        EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
        EXPECT_NE(message.find("--help)"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

// Cases include an option before the command, an option given to the wrong plug-in of a chain, a
// file name before the last +, and numbers out of range or not whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefusal,
    ::testing::Values(
        Refusal{{}, "no command given"}, Refusal{{"play", "p.so"}, "unknown command 'play'"},
        Refusal{{"render", "p.so", "in.wav"}, "OUT is required"},
        Refusal{{"render", "p.so", "in.wav", "out.wav", "extra"}, "unexpected argument 'extra'"},
        Refusal{{"render", "p.so", "in.wav", "out.wav", "--loud"}, "unknown option --loud"},
        Refusal{{"info", "p.so", "--block", "64"}, "--block does not apply to info (only to render and bench)"},
        Refusal{{"--block", "64", "render", "p.so", "in.wav", "out.wav"}, "--block goes after 'render'"},
        Refusal{{"render", "p.so", "in.wav", "out.wav", "--block"}, "--block"},
        Refusal{{"render", "p.so", "in.wav", "out.wav", "--block", "0"}, "--block: takes 1 to 65536, not 0"},
        Refusal{{"render", "p.so", "in.wav", "out.wav", "--block", "1.5"}, "takes a whole number, not '1.5'"},
        Refusal{{"render", "p.so", "in.wav", "out.wav", "--rate", "1e9"}, "takes 1000 to 1536000, not 1e9"},
        Refusal{{"render", "p.so", "in.wav", "out.wav", "--tempo", "nan"}, "takes a number, not 'nan'"},
        Refusal{{"render", "p.so", "in.wav", "out.wav", "--json"}, "--json does not apply to render"},
        Refusal{{"info", "p.so", "--isolate", "--no-isolate"}, "contradicts"},
        Refusal{{"info", "p.so", "--no-isolate", "--timeout", "1"}, "--timeout needs an isolated run"},
        Refusal{{"preset", "load", "p.so", "p.fxp"}, "preset needs a subcommand: save"},
        Refusal{{"render", "+", "b.so", "in.wav", "out.wav"}, "no plug-in before +"},
        Refusal{{"render", "a.so", "--block", "64", "+", "b.so", "in.wav", "out.wav"},
                "--block is no option of plug-in 1"},
        Refusal{{"render", "a.so", "in.wav", "+", "b.so", "in.wav", "out.wav"}, "'in.wav' follows plug-in 1"},
        Refusal{{"render", "a.so", "+", "b.so", "in.wav"}, "OUT is required"},
        Refusal{{"info", "a.so", "+", "b.so"}, "unexpected argument '+'"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
