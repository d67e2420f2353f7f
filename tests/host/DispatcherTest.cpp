// Dispatcher routing and answers, through the probe plug-in library.
#include "ProbeEditor.h"
#include "ProbeEffect.h"
#include "TestHost.h"

#include "host/EffectOpcodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class Dispatcher : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(host.start(), nullptr) << host.loadError(); }

    VstIntPtr counter(ProbeEffect::Counter which) { return host.dispatch(effVendorSpecific, ProbeQuery::counter, which); }

    TestHost host{"PROBE"};
};

struct OpcodeCase {
    std::int32_t opcode;
    VstIntPtr answer;
};

void PrintTo(const OpcodeCase& c, std::ostream* os)
{
    *os << "opcode " << c.opcode << " -> " << c.answer;
}

class DispatcherAnswer : public Dispatcher, public ::testing::WithParamInterface<OpcodeCase> {};

TEST_P(DispatcherAnswer, Opcode)
{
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
    EXPECT_EQ(host.dispatch(effSetTotalSampleToProcess, 0, 4096), 4096);
}

TEST_F(Dispatcher, ProgramSelectionIsRangeChecked)
{
    for (VstIntPtr bad : {VstIntPtr{2}, VstIntPtr{-1}, VstIntPtr{1} << 20}) {
        host.selectProgram(static_cast<std::int32_t>(bad));
        EXPECT_EQ(host.dispatch(effGetProgram), 0) << "program " << bad;
    }
    host.selectProgram(1);
    EXPECT_EQ(host.dispatch(effGetProgram), 1);
    EXPECT_EQ(host.programName(), "Probe 2");
}

TEST_F(Dispatcher, ParameterTextsReachTheEffect)
{
    EXPECT_EQ(host.parameterName(1), "Mix");
    EXPECT_EQ(host.parameterLabel(0), "dB");
    EXPECT_EQ(host.parameterDisplay(0), "0.000000");
    host.setParameter(0, 0.5f);
    EXPECT_EQ(host.parameterDisplay(0), "-6.02059");
    EXPECT_EQ(host.parameterName(99), "");
    EXPECT_EQ(host.text(effGetEffectName), "Probe");
    EXPECT_EQ(host.text(effGetVendorString), "Vorlakware");
}

TEST_F(Dispatcher, MainsChangedSuspendsOnZeroAndResumesOtherwise)
{
    host.dispatch(effMainsChanged, 0, 0);
    host.dispatch(effMainsChanged, 0, 1);
    host.dispatch(effMainsChanged, 0, -5);
    EXPECT_EQ(counter(ProbeEffect::suspends), 1);
    EXPECT_EQ(counter(ProbeEffect::resumes), 2);
    host.dispatch(effOpen);
    EXPECT_EQ(counter(ProbeEffect::opens), 1);
}

TEST_F(Dispatcher, EditorRequestsReachTheEditor)
{
    ERect* rect = nullptr;
    EXPECT_EQ(host.dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->bottom, ProbeEditor::kRect.bottom);
    EXPECT_EQ(rect->right, ProbeEditor::kRect.right);
    int parent = 0;
    EXPECT_EQ(host.dispatch(effEditOpen, 0, 0, &parent), 1);
    host.dispatch(effEditIdle);
    host.dispatch(effEditIdle);
    EXPECT_EQ(host.dispatch(effEditClose), 0);
    EXPECT_EQ(counter(ProbeEffect::editorIdles), 2);
    EXPECT_EQ(counter(ProbeEffect::editorCloses), 1);
    EXPECT_EQ(host.dispatch(effSetEditKnobMode, 0, 2), 3);
}

TEST_F(Dispatcher, KeyDownBuildsTheKeyRecordFromItsArguments)
{
    // character 65, virtual key the low byte of 269 (13), modifier 2.9 truncated (2)
    EXPECT_EQ(host.dispatch(effEditKeyDown, 65, 269, nullptr, 2.9f), (65 << 16) | (13 << 8) | 2);
    EXPECT_EQ(host.dispatch(effEditKeyUp, 65, 269, nullptr, 2.9f), -((65 << 16) | (13 << 8) | 2));
    EXPECT_EQ(host.dispatch(effEditKeyDown, 1, 0, nullptr, 258.0f), (1 << 16) | 2);
    EXPECT_EQ(host.dispatch(effEditKeyDown, 1, 0, nullptr, std::numeric_limits<float>::quiet_NaN()), 1 << 16);
}

TEST_F(Dispatcher, ChunkRequestsPassThePresetFlagAndSize)
{
    void* data = nullptr;
    EXPECT_EQ(host.dispatch(effGetChunk, 1, 0, &data), 2);
    EXPECT_NE(data, nullptr);
    EXPECT_EQ(host.dispatch(effGetChunk, 0, 0, &data), 1);
    char bytes[16] = {};
    EXPECT_EQ(host.dispatch(effSetChunk, 0, 16, bytes), 32);
    EXPECT_EQ(host.dispatch(effSetChunk, 5, 16, bytes), 33);
}

TEST_F(Dispatcher, SampleRateAndBlockSizeAreStored)
{
    host.setSampleRate(48000.0f);
    host.setBlockSize(64);
    auto* effect = static_cast<ProbeEffect*>(host.effect()->object);
    EXPECT_FLOAT_EQ(effect->currentSampleRate(), 48000.0f);
    EXPECT_EQ(effect->currentBlockSize(), 64);
    host.dispatch(effSetBlockSizeAndSampleRate, 0, 32, nullptr, 96000.0f);
    EXPECT_FLOAT_EQ(effect->currentSampleRate(), 96000.0f);
    EXPECT_EQ(effect->currentBlockSize(), 32);
}

TEST_F(Dispatcher, NullPointersAreRefusedForEveryPointerRequest)
{
    for (std::int32_t opcode = -2; opcode <= 80; ++opcode) {
        if (opcode == effClose)
            continue;
        host.dispatch(opcode, 0, 0, nullptr, 0.0f);
    }
    EXPECT_NE(host.effect(), nullptr);
}

TEST_F(Dispatcher, SpeakerArrangementQueryClearsBothPointers)
{
    VstSpeakerArrangement dummy{};
    VstSpeakerArrangement* input = &dummy;
    VstSpeakerArrangement* output = &dummy;
    EXPECT_EQ(host.dispatch(effGetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&input), &output), 0);
    EXPECT_EQ(input, nullptr);
    EXPECT_EQ(output, nullptr);
}

TEST_F(Dispatcher, ParametersThroughTheRecordAreHeldToTheirRange)
{
    AEffect* effect = host.effect();
    effect->setParameter(effect, 1, 0.5f);
    effect->setParameter(effect, 1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(host.parameter(1), 0.5f);
    effect->setParameter(effect, 1, 1e30f);
    EXPECT_FLOAT_EQ(host.parameter(1), 1.0f);
    effect->setParameter(effect, 1, -std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(host.parameter(1), 0.0f);
    effect->setParameter(effect, -7, 0.5f);
    effect->setParameter(effect, 1 << 30, 0.5f);
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 1 << 30), 0.0f);
}

TEST_F(Dispatcher, ProcessingGuardsItsBuffers)
{
    AEffect* effect = host.effect();
    float left[4] = {1, 1, 1, 1};
    float right[4] = {1, 1, 1, 1};
    float* channels[2] = {left, right};
    float* missing[2] = {left, nullptr};
    effect->processReplacing(effect, nullptr, channels, 4);
    EXPECT_EQ(left[0], 0.0f);  // no input: silence
    effect->processReplacing(effect, channels, nullptr, 4);
    effect->processReplacing(effect, missing, missing, 4);
    effect->process(effect, nullptr, nullptr, 4);
    effect->process(effect, channels, channels, -1);
    effect->process(effect, channels, channels, 0);
    effect->dispatcher(nullptr, effGetVendorString, 0, 0, nullptr, 0.0f);
    effect->processReplacing(nullptr, channels, channels, 4);
    SUCCEED();
}

TEST_F(Dispatcher, ProcessAddsAndReplacesInPlace)
{
    host.setParameter(0, 0.5f);
    StereoBuffer out = host.processAdding(StereoBuffer(8, 1.0f, -1.0f), StereoBuffer(8, 0.25f, 0.25f));
    EXPECT_FLOAT_EQ(out.left[7], 0.75f);
    EXPECT_FLOAT_EQ(out.right[7], -0.25f);
    StereoBuffer buffer(8, 2.0f, 4.0f);
    host.processInPlace(buffer);
    EXPECT_FLOAT_EQ(buffer.left[3], 1.0f);
    EXPECT_FLOAT_EQ(buffer.right[3], 2.0f);
}

}  // namespace
