// Dispatcher routing and answers, through the probe plug-in library.
#include "ProbeEditor.h"
#include "ProbeEffect.h"
#include "TestHost.h"

#include "host/EffectOpcodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

namespace {

// Each test starts the probe through a TestHost named "PROBE"; SetUp asserts that start gives an
// effect and prints loadError otherwise, so no test dispatches to a probe that failed to load.
class Dispatcher : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(host.start(), nullptr) << host.loadError(); }

    // Reads one of the probe's counters: effVendorSpecific with ProbeQuery::counter as index and
    // the chosen Counter as value answers that count.
    VstIntPtr counter(ProbeEffect::Counter which) { return host.dispatch(effVendorSpecific, ProbeQuery::counter, which); }

    TestHost host{"PROBE"};
};

// One row of the answer table: the opcode sent and the answer the dispatcher must give.
struct OpcodeCase {
    std::int32_t opcode;
    VstIntPtr answer;
};

// Lets gtest name a failing row by its opcode and expected answer instead of printing raw bytes.
void PrintTo(const OpcodeCase& c, std::ostream* os)
{
    *os << "opcode " << c.opcode << " -> " << c.answer;
}

class DispatcherAnswer : public Dispatcher, public ::testing::WithParamInterface<OpcodeCase> {};

TEST_P(DispatcherAnswer, Opcode)
{
    // A zeroed 256-byte buffer goes with every row, so requests that write text through their
    // pointer have room, while index and value stay 0.
    char buffer[256] = {};
    EXPECT_EQ(host.dispatch(GetParam().opcode, 0, 0, buffer), GetParam().answer);
}

// Answers of the base behaviour and of the probe's few overrides, for requests whose
// pointer argument may be a text buffer.
INSTANTIATE_TEST_SUITE_P(
    Table, DispatcherAnswer,
    ::testing::Values(OpcodeCase{effOpen, 0}, OpcodeCase{effGetProgram, 0}, OpcodeCase{effGetVu, 16383},
                      OpcodeCase{effEditDraw, 0}, OpcodeCase{effEditMouse, 0}, OpcodeCase{effEditKey, 0},
                      OpcodeCase{effEditTop, 0}, OpcodeCase{effEditSleep, 0},
                      OpcodeCase{effIdentify, fourCharCode("NvEf")}, OpcodeCase{effCanBeAutomated, 1},
                      OpcodeCase{effString2Parameter, 0}, OpcodeCase{effGetNumProgramCategories, 1},
                      OpcodeCase{effGetProgramNameIndexed, 0}, OpcodeCase{effCopyProgram, 0},
                      OpcodeCase{effConnectInput, 1}, OpcodeCase{effConnectOutput, 1},
                      OpcodeCase{effGetInputProperties, 0}, OpcodeCase{effGetOutputProperties, 0},
                      OpcodeCase{effGetPlugCategory, 0}, OpcodeCase{effGetCurrentPosition, 0},
                      OpcodeCase{effGetDestinationBuffer, 0}, OpcodeCase{effOfflineNotify, 0},
                      OpcodeCase{effProcessVarIo, 0}, OpcodeCase{effSetBlockSizeAndSampleRate, 1},
                      OpcodeCase{effSetBypass, 0}, OpcodeCase{effGetEffectName, 1}, OpcodeCase{effGetErrorText, 0},
                      OpcodeCase{effGetVendorString, 1}, OpcodeCase{effGetProductString, 1},
                      OpcodeCase{effGetVendorVersion, 100}, OpcodeCase{effCanDo, -1}, OpcodeCase{effGetTailSize, 0},
                      OpcodeCase{effIdle, 0}, OpcodeCase{effGetIcon, 0}, OpcodeCase{effSetViewPosition, 0},
                      OpcodeCase{effGetParameterProperties, 0}, OpcodeCase{effKeysRequired, 1},
                      OpcodeCase{effGetVstVersion, 2300}, OpcodeCase{effGetMidiProgramName, 0},
                      OpcodeCase{effGetCurrentMidiProgram, -1}, OpcodeCase{effGetMidiProgramCategory, 0},
                      OpcodeCase{effHasMidiProgramsChanged, 0}, OpcodeCase{effGetMidiKeyName, 0},
                      OpcodeCase{effBeginSetProgram, 0}, OpcodeCase{effEndSetProgram, 0},
                      OpcodeCase{effShellGetNextPlugin, 0}, OpcodeCase{effStartProcess, 0},
                      OpcodeCase{effStopProcess, 0}, OpcodeCase{effSetPanLaw, 0}, OpcodeCase{effBeginLoadBank, 0},
                      OpcodeCase{effBeginLoadProgram, 0}, OpcodeCase{77, 0}, OpcodeCase{1000, 0},
                      OpcodeCase{-1, 0}));

TEST_F(Dispatcher, TotalSamplesToProcessAnswersTheCount)
{
    // The answer is the value argument itself: 4096 in, 4096 out.
    EXPECT_EQ(host.dispatch(effSetTotalSampleToProcess, 0, 4096), 4096);
}

TEST_F(Dispatcher, ProgramSelectionIsRangeChecked)
{
    // 2, -1 and 1 << 20 are each out of range; after every one the current program is still 0, so
    // a bad number is dropped rather than clamped or wrapped.
    for (VstIntPtr bad : {VstIntPtr{2}, VstIntPtr{-1}, VstIntPtr{1} << 20}) {
        host.selectProgram(static_cast<std::int32_t>(bad));
        EXPECT_EQ(host.dispatch(effGetProgram), 0) << "program " << bad;
    }
    host.selectProgram(1);
    EXPECT_EQ(host.dispatch(effGetProgram), 1);
    // Program 1 carries the name "Probe 2", so names count from one while indexes count from zero.
    EXPECT_EQ(host.programName(), "Probe 2");
}

TEST_F(Dispatcher, ParameterTextsReachTheEffect)
{
    EXPECT_EQ(host.parameterName(1), "Mix");
    EXPECT_EQ(host.parameterLabel(0), "dB");
    // The default gain of 1.0 shows as 0 dB; at 0.5 the display is 20·log10(0.5) ≈ -6.0206,
    // printed as "-6.02059".
    EXPECT_EQ(host.parameterDisplay(0), "0.000000");
    host.setParameter(0, 0.5f);
    EXPECT_EQ(host.parameterDisplay(0), "-6.02059");
    // An index past the last parameter gives an empty name, not an error.
    EXPECT_EQ(host.parameterName(99), "");
    EXPECT_EQ(host.text(effGetEffectName), "Probe");
    EXPECT_EQ(host.text(effGetVendorString), "Vorlakware");
}

TEST_F(Dispatcher, MainsChangedSuspendsOnZeroAndResumesOtherwise)
{
    // Only 0 suspends: 1 and -5 both resume, which gives one suspend and two resumes.
    host.dispatch(effMainsChanged, 0, 0);
    host.dispatch(effMainsChanged, 0, 1);
    host.dispatch(effMainsChanged, 0, -5);
    EXPECT_EQ(counter(ProbeEffect::suspends), 1);
    EXPECT_EQ(counter(ProbeEffect::resumes), 2);
    host.dispatch(effOpen);
    // After this single effOpen the opens counter reads 1.
    EXPECT_EQ(counter(ProbeEffect::opens), 1);
}

TEST_F(Dispatcher, EditorRequestsReachTheEditor)
{
    ERect* rect = nullptr;
    // effEditGetRect writes a pointer to the editor's rectangle through the ERect** it is given
    // and answers 1.
    EXPECT_EQ(host.dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->bottom, ProbeEditor::kRect.bottom);
    EXPECT_EQ(rect->right, ProbeEditor::kRect.right);
    int parent = 0;
    // The probe editor accepts the address of an int as its parent and answers 1.
    EXPECT_EQ(host.dispatch(effEditOpen, 0, 0, &parent), 1);
    host.dispatch(effEditIdle);
    host.dispatch(effEditIdle);
    EXPECT_EQ(host.dispatch(effEditClose), 0);
    EXPECT_EQ(counter(ProbeEffect::editorIdles), 2);
    EXPECT_EQ(counter(ProbeEffect::editorCloses), 1);
    // The probe answers 3 to knob mode 2; the test pins that answer.
    EXPECT_EQ(host.dispatch(effSetEditKnobMode, 0, 2), 3);
}

TEST_F(Dispatcher, KeyDownBuildsTheKeyRecordFromItsArguments)
{
    // character 65, virtual key the low byte of 269 (13), modifier 2.9 truncated (2)
    EXPECT_EQ(host.dispatch(effEditKeyDown, 65, 269, nullptr, 2.9f), (65 << 16) | (13 << 8) | 2);
    // Key up answers the same record as key down, negated.
    EXPECT_EQ(host.dispatch(effEditKeyUp, 65, 269, nullptr, 2.9f), -((65 << 16) | (13 << 8) | 2));
    // A modifier of 258.0 becomes 2, since only the low byte of 258 = 256 + 2 is kept; the virtual
    // key is 0, so the answer is (1 << 16) | 2.
    EXPECT_EQ(host.dispatch(effEditKeyDown, 1, 0, nullptr, 258.0f), (1 << 16) | 2);
    // A NaN modifier gives 0, leaving only the character in the record.
    EXPECT_EQ(host.dispatch(effEditKeyDown, 1, 0, nullptr, std::numeric_limits<float>::quiet_NaN()), 1 << 16);
}

TEST_F(Dispatcher, ChunkRequestsPassThePresetFlagAndSize)
{
    void* data = nullptr;
    // Index 1 asks for a preset and answers 2, index 0 asks for the bank and answers 1; in both
    // cases a data pointer comes back.
    EXPECT_EQ(host.dispatch(effGetChunk, 1, 0, &data), 2);
    EXPECT_NE(data, nullptr);
    EXPECT_EQ(host.dispatch(effGetChunk, 0, 0, &data), 1);
    char bytes[16] = {};
    EXPECT_EQ(host.dispatch(effSetChunk, 0, 16, bytes), 32);
    // Index 5 is taken as the preset flag just like 1 would be, and raises the answer from 32 to
    // 33.
    EXPECT_EQ(host.dispatch(effSetChunk, 5, 16, bytes), 33);
}

TEST_F(Dispatcher, SampleRateAndBlockSizeAreStored)
{
    host.setSampleRate(48000.0f);
    host.setBlockSize(64);
    // Reads the stored rate and block size straight from the probe object that the record's object
    // field points to.
    auto* effect = static_cast<ProbeEffect*>(host.effect()->object);
    EXPECT_FLOAT_EQ(effect->currentSampleRate(), 48000.0f);
    EXPECT_EQ(effect->currentBlockSize(), 64);
    // The combined request takes the block size from the value argument and the sample rate from
    // the float argument.
    host.dispatch(effSetBlockSizeAndSampleRate, 0, 32, nullptr, 96000.0f);
    EXPECT_FLOAT_EQ(effect->currentSampleRate(), 96000.0f);
    EXPECT_EQ(effect->currentBlockSize(), 32);
}

// Requests that read or write through their pointer answer 0 without one; those that
// answer otherwise with a buffer (see the table above) show the refusal.
bool needsItsPointer(std::int32_t opcode)
{
    // Requests that the probe reads or writes through their pointer argument.
    for (std::int32_t o : {effSetProgramName, effGetProgramName, effGetParamLabel, effGetParamDisplay,
                           effGetParamName, effEditGetRect, effGetChunk, effSetChunk, effProcessEvents,
                           effGetEffectName, effGetVendorString, effGetProductString, effCanDo,
                           effGetCurrentMidiProgram}) {
        if (opcode == o)
            return true;
    }
    return false;
}

TEST_F(Dispatcher, NullPointersAreRefusedForEveryPointerRequest)
{
    // Snapshot of everything the host can see, taken before the sweep so it can be compared
    // afterwards.
    const AEffect before = *host.effect();
    const std::string program = host.programName();
    const float parameters[] = {host.parameter(0), host.parameter(1), host.parameter(2)};
    // effClose is skipped, because closing would end the effect that the checks after the loop
    // still read.
    for (std::int32_t opcode = -2; opcode <= 80; ++opcode) {
        if (opcode == effClose)
            continue;
        // Every opcode is sent with a null pointer; answers are checked only for the listed ones,
        // while the rest must merely leave the state unchanged.
        const VstIntPtr answer = host.dispatch(opcode, 0, 0, nullptr, 0.0f);
        if (needsItsPointer(opcode)) {
            EXPECT_EQ(answer, 0) << "opcode " << opcode;
        }
    }
    // Nothing the host can see changed: the record, the program and its name, the values.
    ASSERT_NE(host.effect(), nullptr);
    // Comparing the whole record catches a change to any field, not only the ones named here.
    EXPECT_EQ(std::memcmp(&before, host.effect(), sizeof before), 0);
    EXPECT_EQ(host.dispatch(effGetProgram), 0);
    EXPECT_EQ(host.programName(), program);
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(host.parameter(i), parameters[i]) << i;
}

TEST_F(Dispatcher, SpeakerArrangementQueryClearsBothPointers)
{
    VstSpeakerArrangement dummy{};
    VstSpeakerArrangement* input = &dummy;
    VstSpeakerArrangement* output = &dummy;
    // The input pointer's address travels in the value argument and the output pointer's address
    // in ptr; both pointers are set to null and the answer is 0.
    EXPECT_EQ(host.dispatch(effGetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&input), &output), 0);
    EXPECT_EQ(input, nullptr);
    EXPECT_EQ(output, nullptr);
}

TEST_F(Dispatcher, ParametersThroughTheRecordAreHeldToTheirRange)
{
    AEffect* effect = host.effect();
    // 0.5 is set first, so the NaN below can be seen to leave it in place.
    effect->setParameter(effect, 1, 0.5f);
    effect->setParameter(effect, 1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(host.parameter(1), 0.5f);
    effect->setParameter(effect, 1, 1e30f);
    // Out-of-range values clamp: 1e30 becomes 1 and minus infinity becomes 0.
    EXPECT_FLOAT_EQ(host.parameter(1), 1.0f);
    effect->setParameter(effect, 1, -std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(host.parameter(1), 0.0f);
    // Indexes -7 and 1 << 30 are outside the parameter list; setting them changes nothing, and
    // reading one answers 0.
    effect->setParameter(effect, -7, 0.5f);
    effect->setParameter(effect, 1 << 30, 0.5f);
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 1 << 30), 0.0f);
}

// Four frames of stereo in and out, each buffer holding its own pattern.
struct Buffers {
    // Each buffer holds distinct values, so any write to an input, or any mix-up between channels,
    // shows in the comparison.
    float inLeft[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    float inRight[4] = {5.0f, 6.0f, 7.0f, 8.0f};
    float outLeft[4] = {-1.0f, -2.0f, -3.0f, -4.0f};
    float outRight[4] = {-5.0f, -6.0f, -7.0f, -8.0f};
    float* in[2] = {inLeft, inRight};
    float* out[2] = {outLeft, outRight};
    // The second channel is null, to test arrays that hold only one channel.
    float* inLeftOnly[2] = {inLeft, nullptr};
    float* outLeftOnly[2] = {outLeft, nullptr};
};

struct GuardCase {
    const char* name;
    void (*call)(AEffect* effect, Buffers& b);
    bool silenced;  // the outputs are overwritten with silence; otherwise left as they were
};

void PrintTo(const GuardCase& c, std::ostream* os)
{
    *os << c.name;
}

class BufferGuard : public Dispatcher, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(BufferGuard, WritesOnlyWhatItMay)
{
    Buffers b;
    GetParam().call(host.effect(), b);
    // A fresh Buffers gives the untouched values to compare against.
    const Buffers pattern;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.inLeft[i], pattern.inLeft[i]) << i;
        EXPECT_EQ(b.inRight[i], pattern.inRight[i]) << i;
        // Inputs must never change; each output must be all zeros when the case silences it, and
        // untouched otherwise.
        EXPECT_EQ(b.outLeft[i], GetParam().silenced ? 0.0f : pattern.outLeft[i]) << i;
        EXPECT_EQ(b.outRight[i], GetParam().silenced ? 0.0f : pattern.outRight[i]) << i;
    }
}

// processReplacing with a full output but missing inputs writes silence; missing outputs, or zero
// or negative frame counts, leave every buffer untouched; process never writes in any of these
// cases.
INSTANTIATE_TEST_SUITE_P(
    Calls, BufferGuard,
    ::testing::Values(
        GuardCase{"replacing_without_inputs",
                  [](AEffect* e, Buffers& b) { e->processReplacing(e, nullptr, b.out, 4); }, true},
        GuardCase{"replacing_with_one_input",
                  [](AEffect* e, Buffers& b) { e->processReplacing(e, b.inLeftOnly, b.out, 4); }, true},
        GuardCase{"replacing_without_outputs",
                  [](AEffect* e, Buffers& b) { e->processReplacing(e, b.in, nullptr, 4); }, false},
        GuardCase{"replacing_with_one_output",
                  [](AEffect* e, Buffers& b) { e->processReplacing(e, b.in, b.outLeftOnly, 4); }, false},
        GuardCase{"replacing_no_frames",
                  [](AEffect* e, Buffers& b) {
                      e->processReplacing(e, b.in, b.out, 0);
                      e->processReplacing(e, b.in, b.out, -1);
                  },
                  false},
        GuardCase{"adding_without_inputs", [](AEffect* e, Buffers& b) { e->process(e, nullptr, b.out, 4); }, false},
        GuardCase{"adding_with_one_input", [](AEffect* e, Buffers& b) { e->process(e, b.inLeftOnly, b.out, 4); },
                  false},
        GuardCase{"adding_without_outputs", [](AEffect* e, Buffers& b) { e->process(e, b.in, nullptr, 4); }, false},
        GuardCase{"adding_with_one_output", [](AEffect* e, Buffers& b) { e->process(e, b.in, b.outLeftOnly, 4); },
                  false},
        GuardCase{"adding_no_frames",
                  [](AEffect* e, Buffers& b) {
                      e->process(e, b.in, b.out, 0);
                      e->process(e, b.in, b.out, -1);
                  },
                  false},
        GuardCase{"calls_without_a_record",
                  [](AEffect* e, Buffers& b) {
                      // Both entry points are given a null record while real buffers are passed,
                      // and neither may write to them.
                      e->processReplacing(nullptr, b.in, b.out, 4);
                      e->process(nullptr, b.in, b.out, 4);
                  },
                  false}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

TEST_F(Dispatcher, WithoutARecordNothingIsAnsweredOrWritten)
{
    AEffect* effect = host.effect();
    char buffer[32] = "untouched";
    // With no record the dispatcher answers 0 and leaves the text buffer as it was.
    EXPECT_EQ(effect->dispatcher(nullptr, effGetVendorString, 0, 0, buffer, 0.0f), 0);
    EXPECT_STREQ(buffer, "untouched");
    effect->setParameter(nullptr, 0, 0.25f);
    EXPECT_EQ(effect->getParameter(nullptr, 0), 0.0f);
    // The set with a null record reached no effect: the gain is still 1.0.
    EXPECT_EQ(host.parameter(0), 1.0f);  // the probe's gain, as it started
}

TEST_F(Dispatcher, ProcessAddsAndReplacesInPlace)
{
    host.setParameter(0, 0.5f);
    // The first buffer is the input and the second the output being added to. At gain 0.5, left is
    // 0.25 + 0.5 × 1 = 0.75 and right is 0.25 + 0.5 × (-1) = -0.25.
    StereoBuffer out = host.processAdding(StereoBuffer(8, 1.0f, -1.0f), StereoBuffer(8, 0.25f, 0.25f));
    EXPECT_FLOAT_EQ(out.left[7], 0.75f);
    EXPECT_FLOAT_EQ(out.right[7], -0.25f);
    StereoBuffer buffer(8, 2.0f, 4.0f);
    // Processing in place scales the buffer by the gain: 2 × 0.5 = 1 and 4 × 0.5 = 2.
    host.processInPlace(buffer);
    EXPECT_FLOAT_EQ(buffer.left[3], 1.0f);
    EXPECT_FLOAT_EQ(buffer.right[3], 2.0f);
}

}  // namespace
