// Plug-ins joined by + in one render: the output must be the same samples as rendering
// through each plug-in in turn, with each plug-in's own settings and automation, its
// latency taken out and its tail rendered.
#include "FxhostFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// One plug-in of a chain; render() puts its options straight after its library path, so the parser
// gives them to this plug-in.
struct Stage {
    const char* plugin;
    Arguments options;  // its own: --set, --program, --automate, ...
};

struct Chain {
    const char* what;
    std::vector<Stage> stages;
    Arguments options;    // the whole render's
    const char* warning;  // what standard error must hold; "" for nothing
};

// Lets gtest show a case by its description rather than its bytes.
void PrintTo(const Chain& chain, std::ostream* os)
{
    *os << chain.what;
}

class FxhostChain : public Fxhost, public ::testing::WithParamInterface<Chain> {
protected:
    // Multiples of 1/8 in a pattern, then noise: exact sums for the layout plug-ins, and
    // something to change for the suite's.
    Channels input() const
    {
        Channels audio(2, std::vector<float>(6000));
        unsigned seed = 12345;
        for (std::size_t t = 0; t < audio[0].size(); ++t) {
            // A linear congruential step; unsigned arithmetic wraps modulo 2^32, so the noise is
            // the same on every run.
            seed = seed * 1664525u + 1013904223u;
            // seed >> 9 keeps 23 bits, 0 to 8388607; scaled by 1/8388608 that is 0 to under 2, and
            // minus 1 gives -1 to under 1.
            const float noise = static_cast<float>(seed >> 9) * (1.0f / 8388608.0f) - 1.0f;
            // Frames 0 to 2999 hold the pattern: t * 7 % 5 runs 0 to 4, giving -2 to 2 eighths;
            // for t = 2, 14 % 5 = 4 gives (4 - 2) x 0.125 = 0.25.
            audio[0][t] = t < 3000 ? static_cast<float>(static_cast<int>(t * 7 % 5) - 2) * 0.125f : 0.5f * noise;
            // t * 3 % 4 gives -1 to 2 quarters, so for t = 1 it is (3 - 1) x 0.25 = 0.5; the noise
            // is scaled by -0.25 here against 0.5 on the left.
            audio[1][t] = t < 3000 ? static_cast<float>(static_cast<int>(t * 3 % 4) - 1) * 0.25f : -0.25f * noise;
        }
        return audio;
    }

    // Lines of automation for any plug-in with a parameter 0.
    std::string automation() const
    {
        // Each call writes the same rows to the same path, so stages that share the file cannot
        // disagree.
        const std::string path = file("automation.csv");
        // Rows are seconds, parameter index, value: parameter 0 starts at 0.1, goes to 0.9 at 10
        // ms and to 0.3 at 50 ms.
        std::ofstream(path) << "0,0,0.1\n0.01,0,0.9\n0.05,0,0.3\n";
        return path;
    }

    Arguments resolved(const Arguments& options) const
    {
        Arguments out;
        for (const std::string& option : options)
            out.push_back(option == "{automation}" ? automation() : option);
        return out;
    }

    // Builds render A <A's options> + B <B's options> ... IN OUT <render options>; options after
    // the files belong to the whole render.
    ChildResult render(const std::vector<Stage>& stages, const std::string& in, const std::string& out) const
    {
        Arguments arguments = {"render"};
        for (std::size_t i = 0; i < stages.size(); ++i) {
            if (i > 0)
                arguments.push_back("+");
            arguments.push_back(plugin(stages[i].plugin));
            const Arguments own = resolved(stages[i].options);
            arguments.insert(arguments.end(), own.begin(), own.end());
        }
        arguments.push_back(in);
        arguments.push_back(out);
        // The single-stage renders get these options too, so each step runs with the chain's block
        // size and tempo.
        arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
        return fxhost(arguments);
    }
};

TEST_P(FxhostChain, EqualsRenderingThroughEachPlugInInTurn)
{
    writeChannels(file("in.wav"), input());
    const ChildResult chained = render(GetParam().stages, file("in.wav"), file("chain.wav"));
    ASSERT_EQ(chained.exitStatus, 0) << chained.errors;
    // An empty expected warning means standard error must be empty; otherwise it need only contain
    // the text.
    if (*GetParam().warning == '\0')
        EXPECT_EQ(chained.errors, "");
    else
        EXPECT_NE(chained.errors.find(GetParam().warning), std::string::npos) << chained.errors;

    // Each step reads the output of the step before, starting from in.wav, so the last step's file
    // is the reference; the warnings of these renders are not checked.
    std::string previous = file("in.wav");
    for (std::size_t i = 0; i < GetParam().stages.size(); ++i) {
        const std::string next = file("step" + std::to_string(i) + ".wav");
        const ChildResult step = render({GetParam().stages[i]}, previous, next);
        ASSERT_EQ(step.exitStatus, 0) << step.errors;
        previous = next;
    }
    const Channels expected = readChannels(previous);
    const Channels actual = readChannels(file("chain.wav"));
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t c = 0; c < expected.size(); ++c) {
        ASSERT_EQ(actual[c].size(), expected[c].size()) << "channel " << c + 1;
        // Exact equality: the chain must give the same samples, not close ones.
        for (std::size_t t = 0; t < expected[c].size(); ++t)
            ASSERT_EQ(actual[c][t], expected[c][t]) << "channel " << c + 1 << ", frame " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Renders, FxhostChain,
    ::testing::Values(
        Chain{"tremolo into auto-pan", {{"VORTREM", {"--set", "depth=1"}}, {"VORPAN", {"--program", "1"}}}, {}, ""},
        Chain{"each with its own automation, in odd blocks",
              {{"VORPAN", {"--automate", "{automation}"}}, {"WIBBO", {}}, {"VORTREM", {"--automate", "{automation}"}}},
              {"--block", "77"},
              ""},
        Chain{"a delay at another tempo", {{"KZM", {}}, {"VORTREM", {}}}, {"--tempo", "97", "--block", "64"}, ""},
        Chain{"latencies and tails add up", {{"LAYOUT_LATENT", {}}, {"LAYOUT_LATENT", {}}}, {"--block", "100"}, ""},
        Chain{"a mono output feeds both inputs",
              {{"LAYOUT_1_1", {}}, {"LAYOUT_2_2", {}}},
              {},
              "the plug-in has 1 input: input channel 2 is not used"},
        Chain{"outputs beyond the next inputs are dropped",
              {{"LAYOUT_2_6", {}}, {"LAYOUT_2_2", {}}},
              {},
              "plug-in 1 of the chain has 6 outputs, plug-in 2 of the chain 2 inputs: outputs 3 to 6 are dropped"}),
    [](const ::testing::TestParamInfo<Chain>& info) {
        // Test names allow only letters, digits and underscores, so any other character becomes _.
        std::string name = info.param.what;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// LAYOUT_2_2 has two outputs and LAYOUT_3_2 three inputs, so input 3 must get silence and a
// warning.
TEST_F(Fxhost, ChainLeavesInputsWithoutAnOutputSilent)
{
    writeChannels(file("in.wav"), {std::vector<float>(100, 0.25f), std::vector<float>(100, 0.5f)});
    // --tail 0 keeps the output at the input's 100 frames.
    const ChildResult result = fxhost({"render", plugin("LAYOUT_2_2"), "+", plugin("LAYOUT_3_2"), file("in.wav"),
                                       file("out.wav"), "--tail", "0"});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_NE(result.errors.find("inputs 3 get silence"), std::string::npos) << result.errors;
    // LAYOUT_2_2 makes 1 x (0.25 + 2 x 0.5) = 1.25 and 2.5; LAYOUT_3_2 then 1.25 + 2 x 2.5.
    const Channels output = readChannels(file("out.wav"));
    ASSERT_EQ(output.size(), 2u);
    EXPECT_EQ(output[0][50], 6.25f);
    EXPECT_EQ(output[1][50], 12.5f);
}

// SEGFAULT_IN_PROCESS crashes on its first processing call; fxhost must end with status 1, one
// error line and no output file.
TEST_F(Fxhost, ACrashInAChainIsOneLine)
{
    writeChannels(file("in.wav"), {std::vector<float>(1000, 0.25f), std::vector<float>(1000, 0.5f)});
    const ChildResult result = fxhost({"render", plugin("VORTREM"), "+", plugin("SEGFAULT_IN_PROCESS"),
                                       file("in.wav"), file("out.wav")});
    EXPECT_EQ(result.exitStatus, 1);
    ASSERT_EQ(linesOf(result.errors).size(), 1u) << result.errors;
    EXPECT_NE(result.errors.find("a plug-in of the chain"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find("crashed"), std::string::npos) << result.errors;
    EXPECT_FALSE(std::filesystem::exists(file("out.wav")));
}

}  // namespace
