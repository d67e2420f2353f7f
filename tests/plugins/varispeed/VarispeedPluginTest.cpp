// Wibbo as a host sees it through its record: parameters and their texts, the program,
// and MIDI control. Its identity is in PluginIdentityTest.cpp.
#include "TestHost.h"

#include "host/ERect.h"
#include "host/EffectOpcodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Defaults of parameters 0..5 in index order. They are compared exactly, so they must be the very
// floats the plugin reports.
constexpr float kDefaults[] = {0.00862069f, 0.5f, 1.0f, 1.0f, 1.0f, 0.0f};

// Each test gets a fresh host that loads WIBBO and starts and resumes it at 44100 Hz with
// 256-frame blocks. Setup stops the test with the loader's error when no plugin comes back.
class Wibbo : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(host.startAndResume(44100.0f, 256), nullptr) << host.loadError(); }

    // Used after ignored writes and events to show that no parameter moved.
    void expectDefaults()
    {
        for (std::int32_t i = 0; i < 6; ++i)
            EXPECT_EQ(host.parameter(i), kDefaults[i]) << "parameter " << i;
    }

    TestHost host{"WIBBO"};
};

TEST_F(Wibbo, ParameterNamesLabelsAndDefaults)
{
    // Names, labels and texts are compared whole, so their padding spaces are part of what is
    // expected.
    const char* names[] = {"Freq - c ", "Freq - f ", "Direction", "  Depth  ", " Level  ", " Interp"};
    const char* labels[] = {"   Hz   ", "   Hz   ", " ", " ", "   dB   ", " "};
    const char* displays[] = {"1.000000", "0.000000", "Forwards", "1.000000", "0.000000", "   Off  "};
    for (std::int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(host.parameterName(i), names[i]) << i;
        EXPECT_EQ(host.parameterLabel(i), labels[i]) << i;
        EXPECT_EQ(host.parameterDisplay(i), displays[i]) << i;
    }
    expectDefaults();
    // The coarse default is the float nearest 1/116: with the fine term it gives 1 Hz.
    EXPECT_EQ(kDefaults[0] * 116.0f + (kDefaults[1] * 2.0f - 1.0f), 1.0f);
    // Indices outside 0..5 write nothing and read 0.
    for (std::int32_t bad : {-1, 6, 1000, std::numeric_limits<std::int32_t>::min()}) {
        // Out-of-range reads give empty strings and 0. The write of 0.25 that follows must change
        // nothing, which the second expectDefaults checks.
        EXPECT_EQ(host.parameterName(bad), "");
        EXPECT_EQ(host.parameterLabel(bad), "");
        EXPECT_EQ(host.parameterDisplay(bad), "");
        EXPECT_EQ(host.parameter(bad), 0.0f);
        host.setParameter(bad, 0.25f);
    }
    expectDefaults();
}

// One parameter value and the text expected for it at each of the two host rates.
struct DisplayCase {
    std::int32_t index;
    float value;
    const char* at44100;
    const char* at48000;
};

void PrintTo(const DisplayCase& c, std::ostream* os)
{
    *os << "parameter " << c.index << " at " << c.value;
}

class WibboDisplay : public ::testing::TestWithParam<DisplayCase> {};

// The frequency texts are the period at the construction rate turned back into hertz
// at the host's rate: at 48000 Hz they read 48000/44100 times the nominal frequency,
// which is what the modulation then runs at.
TEST_P(WibboDisplay, AtTheHostRate)
{
    // A new host per rate, so each text comes from a plugin started at that rate.
    for (float rate : {44100.0f, 48000.0f}) {
        TestHost host("WIBBO");
        ASSERT_NE(host.startAndResume(rate, 256), nullptr) << host.loadError();
        host.setParameter(GetParam().index, GetParam().value);
        EXPECT_EQ(host.parameterDisplay(GetParam().index), rate == 44100.0f ? GetParam().at44100 : GetParam().at48000)
            << "at " << rate << " Hz";
    }
}

// Coarse 1.0 is 116 Hz at 44100 and 116 x 48000/44100 = 126.2584 at 48000. Fine 0.9 gives 0.9 x 2
// - 1, which float arithmetic prints as 0.799999. Level 0.5 is 20 log10(0.5) = -6.02059 dB, and
// level 0 prints -oo. Direction and interpolation switch at exactly 0.5, as the 0.49999997 cases
// show.
INSTANTIATE_TEST_SUITE_P(
    Texts, WibboDisplay,
    ::testing::Values(DisplayCase{0, 0.00862069f, "1.000000", "1.088435"},
                      DisplayCase{0, 0.25f, "29.00000", "31.56462"}, DisplayCase{0, 0.5f, "58.00000", "63.12924"},
                      DisplayCase{0, 1.0f, "116.0000", "126.2584"}, DisplayCase{0, 0.0f, "0.000000", "0.000000"},
                      DisplayCase{1, 0.5f, "0.000000", "0.000000"}, DisplayCase{1, 1.0f, "1.000000", "1.088435"},
                      DisplayCase{1, 0.75f, "0.500000", "0.544217"}, DisplayCase{1, 0.0f, "-1.00000", "-1.08843"},
                      DisplayCase{1, 0.9f, "0.799999", "0.870748"}, DisplayCase{2, 1.0f, "Forwards", "Forwards"},
                      DisplayCase{2, 0.5f, "Forwards", "Forwards"}, DisplayCase{2, 0.49999997f, "Backwards", "Backwards"},
                      DisplayCase{2, 0.0f, "Backwards", "Backwards"}, DisplayCase{3, 1.0f, "1.000000", "1.000000"},
                      DisplayCase{3, 0.25f, "0.250000", "0.250000"}, DisplayCase{3, 0.0f, "0.000000", "0.000000"},
                      DisplayCase{4, 1.0f, "0.000000", "0.000000"}, DisplayCase{4, 0.5f, "-6.02059", "-6.02059"},
                      DisplayCase{4, 0.0f, "-oo", "-oo"}, DisplayCase{5, 0.0f, "   Off  ", "   Off  "},
                      DisplayCase{5, 0.49999997f, "   Off  ", "   Off  "}, DisplayCase{5, 0.5f, "   On   ", "   On   "},
                      DisplayCase{5, 1.0f, "   On   ", "   On   "}));

// Zero, negative, infinite, NaN, huge and tiny host rates still give a frequency text that is
// never empty and at most 8 characters long.
TEST_F(Wibbo, FrequencyTextsSurviveAnyHostRate)
{
    for (float rate : {0.0f, -48000.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                       1e30f, 1.0f}) {
        host.setSampleRate(rate);
        for (std::int32_t index : {0, 1}) {
            const std::string text = host.parameterDisplay(index);
            EXPECT_FALSE(text.empty()) << rate;
            EXPECT_LE(text.size(), 8u) << rate;
        }
    }
}

// Program 0 is the only one. Selecting it reapplies its stored values, which include edits made
// since. Selecting 1 or -1 changes neither the current program nor the parameters.
TEST_F(Wibbo, TheOneProgram)
{
    EXPECT_EQ(host.dispatch(effGetProgram), 0);
    EXPECT_EQ(host.programName(), "Wibbo Warp");
    // Edits go into the program, and selecting it again applies its values.
    host.setParameter(3, 0.25f);
    host.selectProgram(0);
    EXPECT_EQ(host.parameter(3), 0.25f);
    // Only program 0 exists.
    host.selectProgram(1);
    host.selectProgram(-1);
    EXPECT_EQ(host.dispatch(effGetProgram), 0);
    EXPECT_EQ(host.parameter(3), 0.25f);
}

// "Init" is stored as "Init 1". A long name keeps its first 23 characters, and an empty name stays
// empty.
TEST_F(Wibbo, ProgramNaming)
{
    char init[] = "Init";
    host.dispatch(effSetProgramName, 0, 0, init);
    EXPECT_EQ(host.programName(), "Init 1");
    char longName[] = "A very long program name indeed";
    host.dispatch(effSetProgramName, 0, 0, longName);
    EXPECT_EQ(host.programName(), std::string(longName).substr(0, 23));
    char empty[] = "";
    host.dispatch(effSetProgramName, 0, 0, empty);
    EXPECT_EQ(host.programName(), "");
}

// Copying to program 0 reports 1. Any other destination reports 0 and leaves the name and the
// edited coarse value as they were.
TEST_F(Wibbo, CopyProgramOnlyOntoItself)
{
    host.setParameter(0, 0.75f);
    EXPECT_EQ(host.dispatch(effCopyProgram, 0), 1);
    for (std::int32_t destination : {1, -1, 2, 1000})
        EXPECT_EQ(host.dispatch(effCopyProgram, destination), 0) << destination;
    EXPECT_EQ(host.programName(), "Wibbo Warp");
    EXPECT_EQ(host.parameter(0), 0.75f);
}

// The library carries its editor's background: the rectangle is the bitmap's size.
TEST_F(Wibbo, TheEditorIsTheBackgroundsSize)
{
    // effEditGetRect writes a pointer to the plugin's rectangle into rect and returns 1.
    ERect* rect = nullptr;
    ASSERT_EQ(host.dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 240);
    EXPECT_EQ(rect->right, 300);
}

// Resuming makes exactly one host call, audioMasterWantMidi with value 1. Processing 3000 frames
// then makes none.
TEST_F(Wibbo, ResumeAsksForMidiOnly)
{
    host.clearCalls();
    host.resume();
    const auto calls = host.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].opcode, audioMasterWantMidi);
    EXPECT_EQ(calls[0].value, 1);
    // Processing asks the host for nothing.
    host.clearCalls();
    host.processConstant(3000, 0.5f, 0.5f);
    EXPECT_TRUE(host.calls().empty());
}

// A MIDI controller number and the parameter index it drives.
struct Controller {
    int number;
    std::int32_t parameter;
};

void PrintTo(const Controller& c, std::ostream* os)
{
    *os << "controller " << c.number;
}

// The Wibbo fixture, run once for each controller in the table below.
class WibboController : public Wibbo, public ::testing::WithParamInterface<Controller> {};

TEST_P(WibboController, SetsItsParameter)
{
    const std::int32_t parameter = GetParam().parameter;
    // sendEvents reports 1 for an accepted list.
    EXPECT_EQ(host.sendEvents({midi::controlChange(GetParam().number, 127)}), 1);
    EXPECT_EQ(host.parameter(parameter), 1.0f);
    host.sendEvents({midi::controlChange(GetParam().number, 0, 15)});  // any channel
    EXPECT_EQ(host.parameter(parameter), 0.0f);
    host.sendEvents({midi::controlChange(GetParam().number, 64, 3)});
    // Value 64 maps to 64/127, about 0.504. The next check shows it was also written into the
    // program.
    EXPECT_FLOAT_EQ(host.parameter(parameter), 64.0f / 127.0f);
    // The value reaches the program as well.
    host.selectProgram(0);
    EXPECT_FLOAT_EQ(host.parameter(parameter), 64.0f / 127.0f);
    // In list order: the last one wins.
    host.sendEvents({midi::controlChange(GetParam().number, 10), midi::controlChange(GetParam().number, 127)});
    EXPECT_EQ(host.parameter(parameter), 1.0f);
    // Data bytes carry 7 bits: a set top bit is dropped, so values stay within 0..1.
    host.sendEvents({midi::controlChange(GetParam().number, 0xFF)});
    EXPECT_EQ(host.parameter(parameter), 1.0f);
    host.sendEvents({midi::controlChange(GetParam().number, 0x80)});
    EXPECT_EQ(host.parameter(parameter), 0.0f);
    // Control changes are not reported to the host as automation.
    EXPECT_EQ(host.countOf(audioMasterAutomate), 0u);
    // The others stay where they were.
    for (std::int32_t i = 0; i < 6; ++i) {
        if (i != parameter) {
            EXPECT_EQ(host.parameter(i), kDefaults[i]) << "parameter " << i;
        }
    }
}

// Controller 1 drives level (4). Controllers 102..106 drive coarse, fine, direction, depth and
// interpolation in that order.
INSTANTIATE_TEST_SUITE_P(Table, WibboController,
                         ::testing::Values(Controller{1, 4}, Controller{102, 0}, Controller{103, 1},
                                           Controller{104, 2}, Controller{105, 3}, Controller{106, 5}));

TEST_F(Wibbo, OtherEventsChangeNothing)
{
    // Controllers just outside the table (101, 107), numbers out of the 0..127 range and
    // non-controller messages must all leave every parameter alone. That includes a message whose
    // status byte is 0 but whose first data byte is 102.
    EventList events{midi::controlChange(7, 0),    midi::controlChange(101, 0), midi::controlChange(107, 0),
                     midi::controlChange(128, 0),  midi::controlChange(0, 0),   midi::noteOn(60, 100),
                     midi::noteOff(60),            midi::pitchBend(0),          midi::programChange(1),
                     midi::message(0xD0, 5, 0),    midi::message(0xA0, 60, 0),  midi::message(0xF0, 1, 2),
                     midi::message(0x00, 102, 0)};
    // A sysex-type event is added to the list as well.
    events.addOther(kVstSysExType);
    // The list is still accepted with 1, even though nothing in it applies.
    EXPECT_EQ(host.sendEvents(events), 1);
    expectDefaults();
    EXPECT_EQ(host.dispatch(effGetProgram), 0);
    EXPECT_EQ(host.programName(), "Wibbo Warp");
}

TEST_F(Wibbo, EmptyAndNullEventListsAreHarmless)
{
    EventList none{};
    EXPECT_EQ(host.sendEvents(none), 1);
    // A null event list is refused with 0 and changes nothing.
    EXPECT_EQ(host.dispatch(effProcessEvents, 0, 0, nullptr), 0);
    expectDefaults();
}

}  // namespace
