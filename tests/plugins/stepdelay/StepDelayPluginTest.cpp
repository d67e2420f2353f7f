// What a host sees of the KZM library: the 34 parameters with their texts, the one
// program and the host calls it makes. Its identity is in PluginIdentityTest.cpp.
#include "TestHost.h"

#include "host/EffectOpcodes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <cstdint>
#include <string>

namespace {

// The count bounds every loop over kNames and kDefaults, and 34 is the first index that
// IndexesOutsideTheTableTouchNothing expects to be ignored.
constexpr std::int32_t kParameters = 34;

// Every name is exactly eight characters, padded with spaces, as ParameterTable checks. The order
// is level, feedback, the twelve keys from C, the sixteen pattern steps, then the four mode
// switches.
const char* const kNames[kParameters] = {
    " Level  ", "Feedback", " Keys C ", " Keys C#", " Keys D ", " Keys D#", " Keys E ", " Keys F ", " Keys F#",
    " Keys G ", " Keys G#", " Keys A ", " Keys A#", " Keys B ", " Patt 1 ", " Patt 2 ", " Patt 3 ", " Patt 4 ",
    " Patt 5 ", " Patt 6 ", " Patt 7 ", " Patt 8 ", " Patt 9 ", " Patt 10", " Patt 11", " Patt 12", " Patt 13",
    " Patt 14", " Patt 15", " Patt 16", "RandomBS", "RandPtch", "MIDI>Pch", "MIDI>All"};

// Keys C, D sharp and G; steps 1, 5, 9 and 13.
const float kDefaults[kParameters] = {0.5f, 1.0f, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0,
                                      0,    1,    0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};

// Each test gets a fresh host that loads "KZM" and is started and resumed at 44100 Hz with
// 256-frame blocks. If loading fails, the ASSERT in SetUp stops the test and prints loadError.
class StepDelayPlugin : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(host.startAndResume(44100.0f, 256), nullptr) << host.loadError(); }

    TestHost host{"KZM"};
};

TEST_F(StepDelayPlugin, ParameterTable)
{
    // Each index checks its name, its label, its default value, its automatability and its display
    // text, so a shifted table shows up at the first index that differs.
    for (std::int32_t i = 0; i < kParameters; ++i) {
        EXPECT_EQ(host.parameterName(i), kNames[i]) << i;
        EXPECT_EQ(host.parameterName(i).size(), 8u) << i;
        EXPECT_EQ(host.parameterLabel(i), i == 0 ? "   dB   " : " ") << i;
        EXPECT_EQ(host.parameter(i), kDefaults[i]) << i;
        EXPECT_EQ(host.dispatch(effCanBeAutomated, i), 1) << i;
        // The switches show On from 0.5 upward, which DisplayTexts pins down with 0.49 showing Off
        // and 0.5 showing On.
        const std::string onOff = kDefaults[i] >= 0.5f ? "   On   " : "   Off  ";
        // The level is shown in decibels: the default 0.5 gives 20·log10(0.5) ≈ -6.0206, printed
        // as "-6.02059". Feedback is printed with six decimals.
        const std::string display = i == 0 ? "-6.02059" : (i == 1 ? "1.000000" : onOff);
        EXPECT_EQ(host.parameterDisplay(i), display) << i;
    }
    EXPECT_EQ(host.parameterDisplay(2), "   On   ");
    EXPECT_EQ(host.parameterDisplay(3), "   Off  ");
}

TEST_F(StepDelayPlugin, IndexesOutsideTheTableTouchNothing)
{
    // INT_MIN and INT_MAX are included so that any sign or overflow slip in the bounds check would
    // reach memory and change a buffer or a value.
    for (std::int32_t bad : {-1, 34, 40, 1000, INT_MIN, INT_MAX}) {
        char buffer[16] = "untouched";
        host.dispatch(effGetParamName, bad, 0, buffer);
        EXPECT_STREQ(buffer, "untouched") << bad;
        host.dispatch(effGetParamLabel, bad, 0, buffer);
        EXPECT_STREQ(buffer, "untouched") << bad;
        host.dispatch(effGetParamDisplay, bad, 0, buffer);
        EXPECT_STREQ(buffer, "untouched") << bad;
        // The defaults loop afterwards proves that a write to a bad index landed nowhere in the
        // table, and reading a bad index gives 0.
        host.setParameter(bad, 0.25f);
        EXPECT_EQ(host.parameter(bad), 0.0f) << bad;
    }
    for (std::int32_t i = 0; i < kParameters; ++i)
        EXPECT_EQ(host.parameter(i), kDefaults[i]) << i;
}

struct DisplayCase {
    std::int32_t index;
    float value;
    const char* text;
};

TEST_F(StepDelayPlugin, DisplayTexts)
{
    // Each value must read back unchanged. 0.7f lies just below 0.7 and shows "0.699999", so the
    // text is cut off rather than rounded. A level of 0 shows "-oo" instead of a number.
    const DisplayCase cases[] = {
        {0, 1.0f, "0.000000"},  {0, 0.5f, "-6.02059"},   {0, 0.0f, "-oo"},        {0, 0.25f, "-12.0411"},
        {1, 0.0f, "0.000000"},  {1, 0.75f, "0.750000"},  {1, 0.7f, "0.699999"},   {1, 1.0f, "1.000000"},
        {2, 0.5f, "   On   "},  {2, 0.49f, "   Off  "},  {2, 0.7f, "   On   "},   {13, 1.0f, "   On   "},
        {14, 0.0f, "   Off  "}, {15, 0.7f, "   On   "},  {29, 0.5f, "   On   "},  {30, 0.51f, "   On   "},
        {31, 0.5f, "   On   "}, {32, 0.4999f, "   Off  "}, {33, 1.0f, "   On   "},
    };
    for (const DisplayCase& c : cases) {
        host.setParameter(c.index, c.value);
        EXPECT_EQ(host.parameter(c.index), c.value) << c.index;
        EXPECT_EQ(host.parameterDisplay(c.index), c.text) << "parameter " << c.index << " at " << c.value;
    }
}

TEST_F(StepDelayPlugin, HostValuesAreHeldToTheUnitRange)
{
    // Values above 1 become 1, values below 0 become 0, and NaN becomes 0.
    host.setParameter(1, 2.0f);
    EXPECT_EQ(host.parameter(1), 1.0f);
    host.setParameter(1, -1.0f);
    EXPECT_EQ(host.parameter(1), 0.0f);
    host.setParameter(1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(host.parameter(1), 0.0f);
}

// There is exactly one program, at index 0. Asking for index 1 leaves the current program at 0.
TEST_F(StepDelayPlugin, TheOnlyPreset)
{
    EXPECT_EQ(host.dispatch(effGetProgram), 0);
    EXPECT_EQ(host.programName(), "The Only Preset");
    // Edits land in the program: selecting it again keeps them.
    host.setParameter(1, 0.25f);
    host.selectProgram(0);
    EXPECT_EQ(host.parameter(1), 0.25f);
    // There is no second program.
    host.selectProgram(1);
    EXPECT_EQ(host.dispatch(effGetProgram), 0);
}

TEST_F(StepDelayPlugin, ProgramNaming)
{
    // An exact "Init" gains the suffix " 1", but "Init " with a trailing space is kept as given.
    // Names longer than 23 characters are cut to their first 23.
    char init[] = "Init";
    host.dispatch(effSetProgramName, 0, 0, init);
    EXPECT_EQ(host.programName(), "Init 1");
    char almost[] = "Init ";
    host.dispatch(effSetProgramName, 0, 0, almost);
    EXPECT_EQ(host.programName(), "Init ");
    char longName[] = "A step delay program name that is far too long";
    host.dispatch(effSetProgramName, 0, 0, longName);
    EXPECT_EQ(host.programName(), std::string(longName).substr(0, 23));
}

TEST_F(StepDelayPlugin, CopyProgram)
{
    host.setParameter(0, 0.75f);
    char name[] = "Mine";
    host.dispatch(effSetProgramName, 0, 0, name);
    // Onto itself: the record stays as it is.
    EXPECT_EQ(host.dispatch(effCopyProgram, 0), 1);
    EXPECT_EQ(host.programName(), "Mine");
    EXPECT_EQ(host.parameter(0), 0.75f);
    for (std::int32_t destination : {1, -1, 1000})
        EXPECT_EQ(host.dispatch(effCopyProgram, destination), 0) << destination;
}

TEST_F(StepDelayPlugin, ResumeAsksForMidiThenTheTempo)
{
    // A resume makes exactly two host calls in this order: a wish for MIDI with value 1, then a
    // tempo query at sample 0. A suspend makes none.
    host.clearCalls();
    host.resume();
    const auto calls = host.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].opcode, audioMasterWantMidi);
    EXPECT_EQ(calls[0].value, 1);
    EXPECT_EQ(calls[1].opcode, audioMasterTempoAt);
    EXPECT_EQ(calls[1].value, 0);
    host.suspend();
    EXPECT_EQ(host.calls().size(), 2u);
}

TEST_F(StepDelayPlugin, EachBlockAsksForTheTempoThenTheTime)
{
    host.play(120.0);
    host.clearCalls();
    // 1280 frames at a block size of 256 gives five blocks, and each block makes two calls, so ten
    // calls in all.
    host.processConstant(256 * 5, 0.1f, 0.1f);
    const auto calls = host.calls();
    ASSERT_EQ(calls.size(), 10u);
    for (std::size_t block = 0; block < 5; ++block) {
        EXPECT_EQ(calls[2 * block].opcode, audioMasterTempoAt) << block;
        EXPECT_EQ(calls[2 * block].value, 0) << block;
        EXPECT_EQ(calls[2 * block + 1].opcode, audioMasterGetTime) << block;
        EXPECT_EQ(calls[2 * block + 1].value, kVstPpqPosValid | kVstBarsValid) << block;
    }
    // Parameter changes from randomisation and MIDI are not reported as automation.
    host.setParameter(30, 1.0f);
    host.setParameter(31, 1.0f);
    host.processConstant(44100, 0.1f, 0.1f);
    host.sendEvents({midi::controlChange(7, 100), midi::noteOn(60, 100)});
    EXPECT_EQ(host.countOf(audioMasterAutomate), 0u);
}

TEST_F(StepDelayPlugin, EveryInstanceIsItsOwn)
{
    TestHost other("KZM");
    ASSERT_NE(other.startAndResume(48000.0f, 64), nullptr);
    // The second instance runs at a different rate and block size, and changing its feedback must
    // leave the first instance's value at 1.
    EXPECT_NE(other.effect()->object, host.effect()->object);
    other.setParameter(1, 0.0f);
    EXPECT_EQ(host.parameter(1), 1.0f);
}

TEST(StepDelayCallOrder, ProcessingWithoutOpenOrResume)
{
    TestHost host("KZM");
    ASSERT_NE(host.start(), nullptr) << host.loadError();
    const StereoBuffer out = host.processConstant(6000, 0.5f, 0.5f);
    for (float v : out.left)
        ASSERT_TRUE(std::isfinite(v));
    // The engine runs at the base's 44100 Hz and the fallback tempo.
    EXPECT_EQ(out.left[0], 0.125f);  // half the input at level 0.5; step 2 is muted
    host.suspend();
    host.processConstant(100, 0.5f, 0.5f);
    host.resume();
    host.resume();
    // A suspend before any resume and two resumes in a row must both be harmless, and close still
    // returns 1.
    EXPECT_EQ(host.close(), 1);
}

TEST(StepDelayCallOrder, OddBuffersAndBlockSizes)
{
    TestHost host("KZM");
    ASSERT_NE(host.startAndResume(44100.0f, 3), nullptr) << host.loadError();
    AEffect* effect = host.effect();
    float left[4] = {1, 1, 1, 1};
    float right[4] = {1, 1, 1, 1};
    float* buffers[2] = {left, right};
    float* missing[2] = {left, nullptr};
    // A frame count of zero, a negative frame count and null channel pointers on either side,
    // through both process and processReplacing, must neither crash nor write outside the
    // four-float buffers.
    effect->processReplacing(effect, buffers, buffers, 0);
    effect->processReplacing(effect, buffers, buffers, -5);
    effect->processReplacing(effect, missing, buffers, 4);
    effect->process(effect, buffers, missing, 4);
    effect->process(effect, nullptr, buffers, 4);
    host.setBlockSize(0);
    host.setBlockSize(-1);
    const StereoBuffer out = host.processConstant(1000, 0.25f, 0.0f);
    // After block sizes of 0 and -1, frame 999 of 0.25 still comes out as a quarter of the input,
    // the same ratio as 0.5 to 0.125 in ProcessingWithoutOpenOrResume, since step 2 is still muted
    // there.
    EXPECT_EQ(out.left[999], 0.0625f);
}

}  // namespace
