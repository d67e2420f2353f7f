// fxhost run as a user runs it: its output, the files it writes, its errors.
#include "FxhostFixture.h"
#include "MidiTestFile.h"

#include "host/EffectOpcodes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both channels 1.0 at every frame, so a gain shows directly as the sample value.
StereoBuffer ones(std::size_t frames)
{
    return StereoBuffer(frames, 1.0f, 1.0f);
}

// A sine of i squared mod 100000 at half scale on the left, whose argument stays under 30 radians,
// and a slow cosine at a quarter of full scale on the right.
StereoBuffer chirp(std::size_t frames)
{
    return StereoBuffer::generate(
        frames, [](std::size_t i) { return 0.5f * std::sin(0.0003f * static_cast<float>(i * i % 100000)); },
        [](std::size_t i) { return 0.25f * std::cos(0.01f * static_cast<float>(i)); });
}

// Checks the text report by substrings: names, units and displays exactly as the tremolo gives
// them, padding included.
TEST_F(Fxhost, InfoShowsTheTremolosParametersAndTexts)
{
    const ChildResult result = fxhost({"info", plugin("VORTREM")});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    // Quoted strings keep the plug-in's own spaces, such as " Depth  ".
    for (const char* expected :
         {"\"vorTrem\"", "\"Vorlakware\"", "'VORT'", "flags       25: has editor, can mono, can replace",
          "editor      yes",
          "\"Frequency\"", "\"Tempo-Sync\"", "\"FreqNote\"", "\" Hz/beat\"", "\"15.00000\"", "\"Osc Wave\"",
          "\"sine\"", "\" T.Sync \"", "\"   Off  \"", "\" Depth  \"", "\"   %    \"", "\"100.0000\"",
          "\" Level  \"", "\"   dB   \"", "\"0.000000\""})
        EXPECT_NE(result.output.find(expected), std::string::npos) << "missing " << expected << " in\n" << result.output;
}

// The JSON report must parse and hold the pan's identity, program names, six parameters with
// labels and displays, and a null editor.
TEST_F(Fxhost, InfoJsonIsValidJson)
{
    const ChildResult result = fxhost({"info", plugin("VORPAN"), "--json"});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    const auto report = nlohmann::json::parse(result.output);
    EXPECT_EQ(report["name"], "vorPan");
    EXPECT_EQ(report["uniqueId"], "VORP");
    EXPECT_EQ(report["flags"]["value"], 25);
    EXPECT_EQ(report["programs"][1]["name"], "Tempo-Sync");
    ASSERT_EQ(report["parameters"].size(), 6u);
    EXPECT_EQ(report["parameters"][5]["label"], "   dB   ");
    EXPECT_EQ(report["parameters"][0]["display"], "15.00000");
    EXPECT_EQ(report["editor"], nullptr);
}

// Runs once for each plug-in named in the instantiation below.
class FxhostInfo : public Fxhost, public ::testing::WithParamInterface<const char*> {};

// Every name, label, value and text as the plug-in gives them to a host.
TEST_P(FxhostInfo, JsonMatchesWhatThePlugInAnswers)
{
    // The report must agree with a scripted TestHost reading the same plug-in: names, counts,
    // labels, displays and values.
    const ChildResult result = fxhost({"info", plugin(GetParam()), "--json"});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    const auto report = nlohmann::json::parse(result.output);
    TestHost host(GetParam());
    const AEffect* effect = host.start();
    ASSERT_NE(effect, nullptr);
    host.dispatch(0);
    EXPECT_EQ(report["name"], host.text(effGetEffectName));
    EXPECT_EQ(report["vendor"], "Vorlakware");
    // uniqueIdNumber is the numeric id; the JSON test above checks the four-letter form under
    // uniqueId.
    EXPECT_EQ(report["uniqueIdNumber"], effect->uniqueID);
    ASSERT_EQ(report["programs"].size(), static_cast<std::size_t>(effect->numPrograms));
    EXPECT_EQ(report["programs"][0]["name"], host.programName());
    ASSERT_EQ(report["parameters"].size(), static_cast<std::size_t>(effect->numParams));
    for (std::int32_t i = 0; i < effect->numParams; ++i) {
        const auto& parameter = report["parameters"][static_cast<std::size_t>(i)];
        EXPECT_EQ(parameter["name"], host.parameterName(i)) << i;
        EXPECT_EQ(parameter["label"], host.parameterLabel(i)) << i;
        EXPECT_EQ(parameter["display"], host.parameterDisplay(i)) << i;
        // Compared as float, so the JSON number must come back as the plug-in's exact value.
        EXPECT_EQ(parameter["value"].get<float>(), host.parameter(i)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(OurPlugIns, FxhostInfo, ::testing::Values("VORTREM", "VORPAN", "KZM", "WIBBO"));

// Needs a plug-in of another vendor installed at this path; only a non-empty name and some
// parameters are asked for.
TEST_F(Fxhost, InfoOnAPlugInOfAnotherVendor)
{
    // An absolute path outside the build; the test fails with a hint when it is missing.
    const std::string other = "/usr/lib/vst/3BandEQ-vst.so";
    ASSERT_TRUE(fs::exists(other)) << "the Debian package dpf-plugins-vst provides " << other;
    const ChildResult result = fxhost({"info", other, "--json"});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    const auto report = nlohmann::json::parse(result.output);
    EXPECT_FALSE(report["name"].get<std::string>().empty());
    EXPECT_GT(report["parameters"].size(), 0u);
}

// 20000 frames of chirp through the tremolo, compared sample for sample with the scripted host's
// output.
TEST_F(Fxhost, RenderMatchesThePlugInSampleForSample)
{
    const StereoBuffer input = chirp(20000);
    writeInput(file("in.wav"), input);
    // "osc wave" is matched to the parameter the reference sets as index 1, named "Osc Wave" in
    // the info test, and "4" is an index.
    const ChildResult result = fxhost({"render", plugin("VORTREM"), file("in.wav"), file("out.wav"), "--set",
                                       "osc wave=0.4", "--set", "4=0.7"});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    // fxhost reports the frames it rendered on standard output.
    EXPECT_NE(result.output.find("20000 frames"), std::string::npos) << result.output;
    // The reference host renders in blocks of 512 frames with the same two parameters set.
    const StereoBuffer expected = reference("VORTREM", input, [](TestHost& host) {
        host.setParameter(1, 0.4f);
        host.setParameter(4, 0.7f);
    });
    const StereoBuffer output = readOutput(file("out.wav"));
    EXPECT_EQ(output.left, expected.left);
    EXPECT_EQ(output.right, expected.right);
}

TEST_F(Fxhost, ProgramOptionSelectsTheProgram)
{
    // Program 1 at 90 beats per minute; only the left channel is compared.
    const StereoBuffer input = ones(6000);
    writeInput(file("in.wav"), input);
    const ChildResult result =
        fxhost({"render", plugin("VORPAN"), file("in.wav"), file("out.wav"), "--program", "1", "--tempo", "90"});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    const StereoBuffer expected = reference("VORPAN", input, [](TestHost& host) {
        host.setTempo(90.0);
        host.selectProgram(1);
    });
    EXPECT_EQ(readOutput(file("out.wav")).left, expected.left);
}

class FxhostAutomation : public Fxhost, public ::testing::WithParamInterface<int> {};

// The level steps from 1 to 0.25 at 0.25 s, frame 12000: inside a block for every block
// size here but 1.
TEST_P(FxhostAutomation, StepLandsOnItsFrameForAnyBlockSize)
{
    // Depth 0 from the start leaves the level as the only gain on the input of ones.
    writeInput(file("in.wav"), ones(20000));
    // A header row precedes the rows, and parameters are named: "depth" and " Level ".
    std::ofstream(file("moves.csv")) << "seconds,parameter,value\n0,depth,0\n0.25, Level ,0.25\n";
    const ChildResult result = fxhost({"render", plugin("VORTREM"), file("in.wav"), file("out.wav"), "--automate",
                                       file("moves.csv"), "--block", std::to_string(GetParam())});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    const StereoBuffer output = readOutput(file("out.wav"));
    // 12000 = 0.25 s x 48000: frames before it keep level 1, the rest 0.25, in both channels.
    ASSERT_EQ(output.frames(), 20000u);
    for (std::size_t i = 0; i < output.frames(); ++i) {
        const float expected = i < 12000 ? 1.0f : 0.25f;
        ASSERT_EQ(output.left[i], expected) << "frame " << i;
        ASSERT_EQ(output.right[i], expected) << "frame " << i;
    }
}

// Only block size 1 puts the step on a block start; 12000 / 7, 12000 / 64 and 12000 / 512 are not
// whole, so the other sizes split a block.
INSTANTIATE_TEST_SUITE_P(BlockSizes, FxhostAutomation, ::testing::Values(1, 7, 64, 512));

TEST_F(Fxhost, MidiControlChangesTakeEffectAtTheirBlock)
{
    writeInput(file("in.wav"), ones(30000));
    // Depth to 0 at once, level to 0 one quarter note (0.5 s) later.
    writeMidiFile(file("moves.mid"), {0x00, 0xB0, 8, 0, 0x83, 0x60, 0xB0, 7, 0});
    // No --block here, so the default blocks apply.
    const ChildResult result =
        fxhost({"render", plugin("VORTREM"), file("in.wav"), file("out.wav"), "--midi", file("moves.mid")});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    const StereoBuffer output = readOutput(file("out.wav"));
    // Frame 100 is past the depth change but before the level change, so it is 1.
    EXPECT_EQ(output.left[100], 1.0f);
    // 0.5 s is frame 24000; with blocks of 512 it lies in the block from 46 x 512 = 23552, so the
    // level is 0 from 23552, for that whole block.
    EXPECT_EQ(output.left[23551], 1.0f);
    EXPECT_EQ(output.left[23552], 0.0f);
}

TEST_F(Fxhost, TransportGivesBarStartsAtTheRightFrames)
{
    const StereoBuffer input = ones(110000);
    writeInput(file("in.wav"), input);
    // h.sync=1 names the parameter the reference sets as index 3.
    const ChildResult result =
        fxhost({"render", plugin("VORTREM"), file("in.wav"), file("out.wav"), "--set", "h.sync=1", "--tempo", "120"});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    // At 120 beats per minute a quarter note is 24000 frames, a tenth of it 2400, so the window
    // ends at 98400; the last block starting inside it, 98304, runs to 98815.
    const StereoBuffer output = readOutput(file("out.wav"));
    // Bars of 96000 frames. The blocks starting at 96256 to 98304 lie within a tenth of a
    // quarter note after the bar start: the sine is held at its start there.
    for (std::size_t i = 96256; i < 98816; ++i)
        ASSERT_EQ(output.left[i], 0.5f) << i;
    EXPECT_NE(output.left[96255], 0.5f);
    EXPECT_NE(output.left[98817], 0.5f);
    // The scripted host, playing at 120 with the same parameter on, must give every left sample
    // the same.
    const StereoBuffer expected = reference("VORTREM", input, [](TestHost& host) {
        host.play(120.0, 4);
        host.setParameter(3, 1.0f);
    });
    EXPECT_EQ(output.left, expected.left);
}

TEST_F(Fxhost, TailRingsOutAfterTheInput)
{
    writeInput(file("in.wav"), ones(1000));
    const ChildResult result =
        fxhost({"render", plugin("VORTREM"), file("in.wav"), file("out.wav"), "--tail", "0.5"});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    // 1000 input frames plus 0.5 s x 48000 = 24000 frames of tail give 25000.
    EXPECT_EQ(readOutput(file("out.wav")).frames(), 25000u);
}

TEST_F(Fxhost, FormatOptionChangesTheContainer)
{
    writeInput(file("in.wav"), chirp(4000));
    // --format flac agrees with the .flac extension; the file is read back to check the container
    // and that its 4000 frames are kept.
    const ChildResult result =
        fxhost({"render", plugin("VORTREM"), file("in.wav"), file("out.flac"), "--format", "flac"});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    std::string error;
    auto reader = AudioReader::open(file("out.flac"), error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->format().container, AudioContainer::flac);
    EXPECT_EQ(reader->frames(), 4000);
}

TEST_F(Fxhost, BenchReportsCostAndMemory)
{
    // rfind at 0 checks a prefix: the CSV header, then the plug-in name, seconds, rate and block
    // size, leaving the measured numbers unchecked.
    const ChildResult result = fxhost({"bench", plugin("VORPAN"), "--seconds", "2", "--csv"});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.output.rfind("plugin,seconds,rate,block,ns_per_frame,realtime_factor,peak_memory_mib\nvorPan,2.000,48000,512,", 0), 0u)
        << result.output;
}

TEST_F(Fxhost, TraceCountsHostRequests)
{
    // --trace writes the requests the plug-in made of the host to standard error, here the tempo
    // and MIDI requests.
    const ChildResult result = fxhost({"bench", plugin("VORTREM"), "--seconds", "1", "--trace"});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_NE(result.errors.find("audioMasterTempoAt"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find("audioMasterWantMidi"), std::string::npos) << result.errors;
}

// One bad command line: placeholders in braces are swapped for files of the test folder or test
// plug-ins, and the expected status and message text are given.
struct BadInput {
    const char* what;
    std::vector<std::string> arguments;  // {in} {out} {plug-in} are replaced
    int exitStatus;
    const char* message;
};

void PrintTo(const BadInput& c, std::ostream* os)
{
    *os << c.what;
}

class FxhostBadInput : public Fxhost, public ::testing::WithParamInterface<BadInput> {};

// Names of the folder's entries, to compare before and after a run.
std::set<std::string> filesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST_P(FxhostBadInput, OneLineNonZeroExitAndNoOutput)
{
    // Writes every file any case may need, so each case sees the same folder: a 44100 Hz file, a
    // text file, CSV files with a short row, a value above 1 and an unknown name, a malformed MIDI
    // file and a non-library.
    writeInput(file("in.wav"), ones(2000));
    writeChannels(file("rate.wav"), {std::vector<float>(100, 0.5f)}, 44100);
    std::ofstream(file("text.wav")) << "this is not audio\n";
    std::ofstream(file("bad.csv")) << "0,depth,0\n0.1,level,0.5\n0.2,level\n";
    std::ofstream(file("range.csv")) << "0,depth,1.5\n";
    std::ofstream(file("names.csv")) << "0,warmth,0.5\n";
    std::ofstream(file("notmidi.mid")) << "MThd but nothing else";
    std::ofstream(file("garbage.so")) << "not a library";
    std::vector<std::string> arguments;
    // Each argument is copied, so the placeholders can be replaced in place.
    for (std::string argument : GetParam().arguments) {
        for (const auto& [key, value] : {std::pair<std::string, std::string>{"{in}", file("in.wav")},
                                         {"{out}", file("out.wav")}, {"{dir}", folder.string()},
                                         {"{plug-in}", plugin("VORTREM")}, {"{refusing}", plugin("PROBE_NOEDIT")},
                                         {"{layout-3-2}", plugin("LAYOUT_3_2")},
                                         {"{not-a-plugin}", plugin("NOTAPLUGIN")}}) {
            // Searches again from the start after each replacement, which ends because no value
            // holds its own key.
            for (std::size_t at = argument.find(key); at != std::string::npos; at = argument.find(key))
                argument.replace(at, key.size(), value);
        }
        arguments.push_back(argument);
    }
    // The folder listing must be the same after the run: a refused render leaves no file, partial
    // or not.
    const std::set<std::string> before = filesIn(folder);
    const ChildResult result = fxhost(arguments);
    EXPECT_EQ(filesIn(folder), before) << "a file was left behind";
    EXPECT_EQ(result.exitStatus, GetParam().exitStatus) << result.errors;
    // Exactly one newline, and the line starts with "fxhost: ".
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    EXPECT_EQ(result.errors.rfind("fxhost: ", 0), 0u) << result.errors;
    EXPECT_NE(result.errors.find(GetParam().message), std::string::npos) << result.errors;
    // Neither the output nor its .partial file may exist.
    EXPECT_FALSE(fs::exists(file("out.wav")));
    EXPECT_FALSE(fs::exists(file("out.wav.partial")));
}

// {dir} is the test folder, {refusing} a plug-in whose entry answers null, {layout-3-2} one with a
// third input for a sidechain, {not-a-plugin} a library that is no plug-in.
INSTANTIATE_TEST_SUITE_P(
    Cases, FxhostBadInput,
    ::testing::Values(
        BadInput{"missing input", {"render", "{plug-in}", "{dir}/none.wav", "{out}"}, 1, "none.wav"},
        BadInput{"input that is no audio", {"render", "{plug-in}", "{dir}/text.wav", "{out}"}, 1, "text.wav"},
        BadInput{"missing library", {"render", "{dir}/none.so", "{in}", "{out}"}, 1, "none.so"},
        BadInput{"library that is no library", {"render", "{dir}/garbage.so", "{in}", "{out}"}, 1, "garbage.so"},
        BadInput{"library that is no plug-in", {"info", "{not-a-plugin}"}, 1, "is not a VST 2 plug-in"},
        BadInput{"main answering null", {"render", "{refusing}", "{in}", "{out}"}, 1, "refused"},
        BadInput{"unknown parameter", {"render", "{plug-in}", "{in}", "{out}", "--set", "warmth=0.5"}, 2,
                 "unknown parameter 'warmth'"},
        BadInput{"parameter index out of range", {"render", "{plug-in}", "{in}", "{out}", "--set", "6=0.5"}, 2,
                 "no parameter 6"},
        BadInput{"value above 1", {"render", "{plug-in}", "{in}", "{out}", "--set", "depth=1.5"}, 2, "outside 0..1"},
        BadInput{"value that is no number", {"render", "{plug-in}", "{in}", "{out}", "--set", "depth=x"}, 2,
                 "is not a number"},
        BadInput{"malformed automation line", {"render", "{plug-in}", "{in}", "{out}", "--automate", "{dir}/bad.csv"},
                 2, "line 3"},
        BadInput{"automation value out of range",
                 {"render", "{plug-in}", "{in}", "{out}", "--automate", "{dir}/range.csv"}, 2, "line 1"},
        BadInput{"automation of an unknown parameter",
                 {"render", "{plug-in}", "{in}", "{out}", "--automate", "{dir}/names.csv"}, 2, "warmth"},
        BadInput{"missing automation file",
                 {"render", "{plug-in}", "{in}", "{out}", "--automate", "{dir}/none.csv"}, 1, "none.csv"},
        BadInput{"malformed MIDI file", {"render", "{plug-in}", "{in}", "{out}", "--midi", "{dir}/notmidi.mid"}, 2,
                 "notmidi.mid"},
        BadInput{"unsupported output format", {"render", "{plug-in}", "{in}", "{out}", "--format", "ogg"}, 2,
                 "unsupported output format 'ogg'"},
        BadInput{"program out of range", {"render", "{plug-in}", "{in}", "{out}", "--program", "2"}, 2,
                 "no program 2"},
        BadInput{"unknown option", {"render", "{plug-in}", "{in}", "{out}", "--loud"}, 2, "unknown option --loud"},
        BadInput{"bad block size", {"render", "{plug-in}", "{in}", "{out}", "--block", "0"}, 2, "--block"},
        BadInput{"bad metre", {"render", "{plug-in}", "{in}", "{out}", "--meter", "4/3"}, 2, "--meter"},
        BadInput{"missing file argument", {"render", "{plug-in}", "{in}"}, 2, "OUT is required"},
        BadInput{"output extension of no known format", {"render", "{plug-in}", "{in}", "{dir}/out.ogg"}, 2,
                 "from its extension"},
        BadInput{"format contradicting the extension", {"render", "{plug-in}", "{in}", "{out}", "--format", "flac"},
                 2, "does not match"},
        BadInput{"automation file that is a folder", {"render", "{plug-in}", "{in}", "{out}", "--automate", "{dir}"},
                 1, "it is a folder"},
        BadInput{"channel map that is no map", {"render", "{plug-in}", "{in}", "{out}", "--channels", "1,x"}, 2,
                 "'x' is not an input channel"},
        BadInput{"output map that is no map", {"render", "{plug-in}", "{in}", "{out}", "--channels", "1,2:l"}, 2,
                 "'l' is not a plug-in output"},
        BadInput{"channel the input lacks", {"render", "{plug-in}", "{in}", "{out}", "--channels", "3"}, 2,
                 "the input file has 2 channels, not 3"},
        BadInput{"sidechain channel without a sidechain", {"render", "{plug-in}", "{in}", "{out}", "--channels", "s1"},
                 2, "no --sidechain"},
        BadInput{"more inputs than the plug-in has", {"render", "{plug-in}", "{in}", "{out}", "--channels", "1,2,1"},
                 2, "names 3 inputs; the plug-in has 2"},
        BadInput{"output the plug-in lacks", {"render", "{plug-in}", "{in}", "{out}", "--channels", ":1,3"}, 2,
                 "the plug-in has 2 outputs, not 3"},
        BadInput{"output channels disagreeing with the map",
                 {"render", "{plug-in}", "{in}", "{out}", "--channels", ":1,2", "--output-channels", "3"}, 2,
                 "disagrees"},
        BadInput{"no output channels", {"render", "{plug-in}", "{in}", "{out}", "--output-channels", "0"}, 2,
                 "--output-channels"},
        BadInput{"more channels than FLAC holds",
                 {"render", "{plug-in}", "{in}", "{dir}/out.flac", "--format", "flac", "--output-channels", "9"}, 2,
                 "at most 8"},
        BadInput{"sidechain no input takes", {"render", "{plug-in}", "{in}", "{out}", "--sidechain", "{in}"}, 2,
                 "--sidechain feeds no input"},
        BadInput{"missing sidechain", {"render", "{layout-3-2}", "{in}", "{out}", "--sidechain", "{dir}/none.wav"}, 1,
                 "none.wav"},
        BadInput{"sidechain at another rate", {"render", "{layout-3-2}", "{in}", "{out}", "--sidechain", "{dir}/rate.wav"},
                 2, "runs at 44100 Hz, the input at 48000 Hz"},
        BadInput{"unknown command", {"play", "{plug-in}"}, 2, "unknown command 'play'"}));

}  // namespace
