// What the tremolo and the auto-pan libraries share, checked on both through their records:
// parameters and their texts, programs, MIDI control and the host calls they make. Their
// identity is in PluginIdentityTest.cpp.
#include "TestHost.h"

#include "host/EffectOpcodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Each test loads one library, starts it at 44100 Hz with 256-frame blocks and resumes it. SetUp
// stops the test with the loader's error if the start returns null.
class ModulationPlugin : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_NE(host.startAndResume(44100.0f, 256), nullptr) << host.loadError(); }

    TestHost host{GetParam()};
};

TEST_P(ModulationPlugin, ParameterNamesLabelsAndDefaults)
{
    // Parameter order is 0 frequency/note, 1 wave, 2 T.Sync, 3 H.Sync, 4 depth, 5 level; most
    // names and labels are padded to eight characters.
    const char* names[] = {"FreqNote", "Osc Wave", " T.Sync ", " H.Sync ", " Depth  ", " Level  "};
    const char* labels[] = {" Hz/beat", " ", " ", " ", "   %    ", "   dB   "};
    const float defaults[] = {0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f};
    // Defaults shown: 0.5 gives 15 Hz, and level 1.0 gives 0 dB.
    const char* displays[] = {"15.00000", "sine", "   Off  ", "   Off  ", "100.0000", "0.000000"};
    for (std::int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(host.parameterName(i), names[i]) << i;
        EXPECT_EQ(host.parameterLabel(i), labels[i]) << i;
        EXPECT_EQ(host.parameter(i), defaults[i]) << i;
        EXPECT_EQ(host.parameterDisplay(i), displays[i]) << i;
    }
    // Indices outside 0..5 write nothing.
    for (std::int32_t bad : {-1, 6, 1000}) {
        EXPECT_EQ(host.parameterName(bad), "");
        EXPECT_EQ(host.parameterDisplay(bad), "");
        EXPECT_EQ(host.parameter(bad), 0.0f);
    }
}

struct DisplayCase {
    std::int32_t index;
    float value;
    const char* text;
};

TEST_P(ModulationPlugin, DisplayTexts)
{
    // Switches read On from 0.5 upward, with 0.49 Off. Depth is value×100, frequency is value×30,
    // and level is 20·log10(value), so 0.5 gives -6.02059 and 0 gives "-oo".
    const DisplayCase cases[] = {
        {0, 0.5f, "15.00000"}, {0, 0.0f, "0.000000"}, {0, 1.0f, "30.00000"}, {0, 0.25f, "7.500000"},
        {2, 0.5f, "   On   "}, {2, 0.49f, "   Off  "}, {3, 0.5f, "   On   "}, {3, 1.0f, "   On   "},
        {4, 1.0f, "100.0000"}, {4, 0.5f, "50.00000"}, {4, 0.0f, "0.000000"}, {5, 0.5f, "-6.02059"},
        {5, 0.0f, "-oo"},      {5, 1.0f, "0.000000"},
    };
    for (const DisplayCase& c : cases) {
        host.setParameter(c.index, c.value);
        EXPECT_EQ(host.parameterDisplay(c.index), c.text) << "parameter " << c.index << " at " << c.value;
    }
    // The frequency display stays in hertz in sync mode.
    host.setParameter(2, 1.0f);
    // Even with T.Sync on, parameter 0 still shows hertz.
    host.setParameter(0, 0.5f);
    EXPECT_EQ(host.parameterDisplay(0), "15.00000");
}

TEST_P(ModulationPlugin, WaveDisplayFollowsAtTheNextFrame)
{
    // The wave text comes from the oscillator's stored index, which changes only when a frame is
    // processed, so it still reads "sine" until one frame runs.
    host.setParameter(1, 0.6f);
    EXPECT_EQ(host.parameterDisplay(1), "sine");
    host.processConstant(1, 0.0f, 0.0f);
    EXPECT_EQ(host.parameterDisplay(1), "square");
    host.setParameter(1, 0.75f);
    host.processConstant(1, 0.0f, 0.0f);
    EXPECT_EQ(host.parameterDisplay(1), "square (nice)");
}

TEST_P(ModulationPlugin, Programs)
{
    // Program 0, "Frequency", is current after start.
    EXPECT_EQ(host.dispatch(effGetProgram), 0);
    EXPECT_EQ(host.programName(), "Frequency");
    host.selectProgram(1);
    EXPECT_EQ(host.programName(), "Tempo-Sync");
    // The Tempo-Sync program differs from the defaults only in T.Sync = 1.
    const float tempoSync[] = {0.5f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f};
    for (std::int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(host.parameter(i), tempoSync[i]) << i;
    // Out of range: ignored.
    host.selectProgram(2);
    // Selecting program 2 is ignored, so program 1 stays current.
    EXPECT_EQ(host.dispatch(effGetProgram), 1);
    // Edits go into the current program and come back with it.
    host.setParameter(4, 0.25f);
    host.selectProgram(0);
    EXPECT_EQ(host.parameter(4), 1.0f);
    EXPECT_EQ(host.parameter(2), 0.0f);
    host.selectProgram(1);
    EXPECT_EQ(host.parameter(4), 0.25f);
}

TEST_P(ModulationPlugin, ProgramNaming)
{
    char init[] = "Init";
    // The program number, counted from 1, is appended to the given name.
    host.dispatch(effSetProgramName, 0, 0, init);
    EXPECT_EQ(host.programName(), "Init 1");
    host.selectProgram(1);
    host.dispatch(effSetProgramName, 0, 0, init);
    EXPECT_EQ(host.programName(), "Init 2");
    char longName[] = "A very long program name indeed";
    host.dispatch(effSetProgramName, 0, 0, longName);
    // A long name is cut to its first 23 characters.
    EXPECT_EQ(host.programName(), std::string(longName).substr(0, 23));
}

TEST_P(ModulationPlugin, CopyProgram)
{
    host.setParameter(0, 0.75f);
    char name[] = "Copied";
    host.dispatch(effSetProgramName, 0, 0, name);
    // The current program is copied to the index in the value argument; the call returns 1 for
    // index 1 and 0 for out-of-range indices 2 and -1.
    EXPECT_EQ(host.dispatch(effCopyProgram, 1), 1);
    EXPECT_EQ(host.dispatch(effCopyProgram, 2), 0);
    EXPECT_EQ(host.dispatch(effCopyProgram, -1), 0);
    host.selectProgram(1);
    EXPECT_EQ(host.programName(), "Copied");
    EXPECT_EQ(host.parameter(0), 0.75f);
    // The copy also carries the Frequency program's T.Sync off.
    EXPECT_EQ(host.parameter(2), 0.0f);
}

TEST_P(ModulationPlugin, ControlChangesSetParameters)
{
    struct Controller {
        int number;
        std::int32_t parameter;
    };
    // Controller-to-parameter map: CC1 frequency, CC7 level, CC8 depth, CC9 wave, CC10 T.Sync,
    // CC11 H.Sync; each value is scaled by 1/127.
    for (const Controller& c : {Controller{1, 0}, Controller{7, 5}, Controller{8, 4}, Controller{9, 1},
                                Controller{10, 2}, Controller{11, 3}}) {
        EXPECT_EQ(host.sendEvents({midi::controlChange(c.number, 127)}), 1);
        EXPECT_EQ(host.parameter(c.parameter), 1.0f) << "controller " << c.number;
        // The third argument sends on channel 5, and it is still applied.
        host.sendEvents({midi::controlChange(c.number, 0, 5)});  // any channel
        EXPECT_EQ(host.parameter(c.parameter), 0.0f) << "controller " << c.number;
        host.sendEvents({midi::controlChange(c.number, 64)});
        EXPECT_EQ(host.parameter(c.parameter), 64 / 127.0f) << "controller " << c.number;
    }
    // Control changes are not reported to the host as automation.
    EXPECT_EQ(host.countOf(audioMasterAutomate), 0u);
}

TEST_P(ModulationPlugin, OtherEventsChangeNothing)
{
    // CC12, notes, pitch bend, channel pressure (0xD0) and a non-MIDI event of type 6 must all be
    // ignored.
    EventList events{midi::controlChange(12, 100), midi::noteOn(60, 100), midi::noteOff(60), midi::pitchBend(0),
                     midi::message(0xD0, 5, 0)};
    events.addOther(6);
    EXPECT_EQ(host.sendEvents(events), 1);
    const float defaults[] = {0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f};
    for (std::int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(host.parameter(i), defaults[i]) << i;
    EXPECT_EQ(host.dispatch(effGetProgram), 0);
}

TEST_P(ModulationPlugin, ProgramChanges)
{
    host.sendEvents({midi::programChange(1)});
    EXPECT_EQ(host.programName(), "Tempo-Sync");
    // Program numbers 2 and 127 are out of range and leave program 1 current.
    host.sendEvents({midi::programChange(2), midi::programChange(127)});
    EXPECT_EQ(host.dispatch(effGetProgram), 1);
    // Program changes also act on channel 9.
    host.sendEvents({midi::programChange(0, 9)});
    EXPECT_EQ(host.programName(), "Frequency");
}

// On resume the first two host calls are WantMidi with value 1, then TempoAt with value 0.
TEST_P(ModulationPlugin, ResumeAsksForMidiAndTempo)
{
    host.clearCalls();
    host.resume();
    const auto calls = host.calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].opcode, audioMasterWantMidi);
    EXPECT_EQ(calls[0].value, 1);
    EXPECT_EQ(calls[1].opcode, audioMasterTempoAt);
    EXPECT_EQ(calls[1].value, 0);
}

TEST_P(ModulationPlugin, TempoIsAskedEvery1024Frames)
{
    host.clearCalls();
    // 4096 frames at 256 per block ask for the tempo four times, once per 1024 frames.
    host.processConstant(4096, 1.0f, 1.0f);
    EXPECT_EQ(host.countOf(audioMasterTempoAt), 4u);
    // Without H.Sync the time record is never asked for.
    EXPECT_EQ(host.countOf(audioMasterGetTime), 0u);
}

TEST_P(ModulationPlugin, HostileHostInputIsSurvived)
{
    // Combines a tempo answer of 2^40, sync at the fastest note ("1/16"), an infinite and then a
    // NaN sample rate, and inputs of ±1e30. The output must stay finite and within ±1.001.
    host.answer(audioMasterTempoAt, VstIntPtr{1} << 40);
    host.setParameter(2, 1.0f);
    host.setParameter(0, 0.0f);
    host.setSampleRate(std::numeric_limits<float>::infinity());
    host.resume();
    StereoBuffer out = host.processConstant(3000, 1e30f, -1e30f);
    host.setSampleRate(std::numeric_limits<float>::quiet_NaN());
    host.resume();
    out = host.processConstant(3000, 1.0f, 1.0f);
    for (std::size_t i = 0; i < out.frames(); ++i) {
        ASSERT_TRUE(std::isfinite(out.left[i])) << i;
        ASSERT_LE(std::fabs(out.left[i]), 1.001f) << i;
    }
}

// Every test runs once per library.
INSTANTIATE_TEST_SUITE_P(Libraries, ModulationPlugin, ::testing::Values("VORTREM", "VORPAN"));

}  // namespace
