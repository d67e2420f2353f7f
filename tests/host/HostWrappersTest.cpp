// The host-call wrappers of the effect base, on an effect linked into the test.
#include "ProbeEffect.h"
#include "TestHost.h"

#include "host/BarStart.h"
#include "host/PluginEntry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(HostWrappersWithoutCallback, AnswerNeutralValues)
{
    // The effect is made with a null host callback and handed to EffectDeleter, which runs when
    // the test leaves scope, even after a failed assertion.
    const std::unique_ptr<ProbeEffect, EffectDeleter> probe(new ProbeEffect(nullptr, true));
    ProbeEffect& effect = *probe;
    // With no host, each wrapper gives a fallback: 1 for the version, connected pins, 44100 Hz and
    // 1024 frames, a null pointer where a record is asked for, and 0 or false elsewhere.
    EXPECT_EQ(effect.hostVersion(), 1);
    EXPECT_EQ(effect.hostCurrentId(), 0);
    EXPECT_EQ(effect.hostIdle(), 0);
    EXPECT_TRUE(effect.hostInputConnected(0));
    EXPECT_TRUE(effect.hostOutputConnected(1));
    EXPECT_EQ(effect.hostWantEvents(1), 0);
    EXPECT_EQ(effect.hostTimeInfo(kBarStartTimeFilter), nullptr);
    EXPECT_EQ(effect.hostTempoAt(0), 0);
    EXPECT_FALSE(effect.hostBeginEdit(0));
    EXPECT_FALSE(effect.hostEndEdit(0));
    EXPECT_FALSE(effect.hostSendEvents(nullptr));
    EXPECT_FALSE(effect.hostIoChanged());
    EXPECT_FALSE(effect.hostSizeWindow(100, 100));
    EXPECT_FLOAT_EQ(effect.hostSampleRate(), 44100.0f);
    EXPECT_EQ(effect.hostBlockSize(), 1024);
    EXPECT_EQ(effect.hostPreviousPlug(0), nullptr);
    EXPECT_FALSE(effect.hostCanDo(const_cast<char*>("sendVstEvents")));
    EXPECT_EQ(effect.hostDirectory(), nullptr);
    EXPECT_FALSE(effect.hostOpenFileSelector(nullptr));
    EXPECT_FALSE(effect.hostCloseFileSelector(nullptr));
    EXPECT_FALSE(effect.hostChunkFile(nullptr));
    // Automation without a host still stores the value.
    effect.automateParameter(1, 0.25f);
    EXPECT_FLOAT_EQ(effect.parameterValue(1), 0.25f);
}

// The fixture starts the probe through pluginMain linked into the test binary, keeps a typed
// pointer to its effect object, and clears the calls start made so each test sees only its own.
class HostWrappers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(host.start(), nullptr);
        effect = static_cast<ProbeEffect*>(host.effect()->object);
        host.clearCalls();
    }

    // Returns the single recorded call; any other count fails the test, and an empty record gives
    // a default HostCall so the caller's checks fail instead of reading past the end.
    HostCall onlyCall() const
    {
        const auto calls = host.calls();
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? HostCall{} : calls.front();
    }

    TestHost host{&pluginMain};
    ProbeEffect* effect = nullptr;
};

TEST_F(HostWrappers, AutomateSendsIndexAndValueAfterStoring)
{
    // The answer runs inside the host call, so reading the stored value there shows the effect
    // stores it before telling the host.
    host.answer(audioMasterAutomate, [this](const HostCall&) {
        EXPECT_FLOAT_EQ(effect->parameterValue(2), 0.75f);
        return VstIntPtr{0};
    });
    effect->automateParameter(2, 0.75f);
    const HostCall call = onlyCall();
    EXPECT_EQ(call.opcode, audioMasterAutomate);
    EXPECT_EQ(call.index, 2);
    EXPECT_FLOAT_EQ(call.opt, 0.75f);
    EXPECT_EQ(call.effect, host.effect());
}

TEST_F(HostWrappers, TimeInfoAsksWithTheFilterAndReturnsTheHostsRecord)
{
    host.setTransport(1.0, 0.0);
    // The wrapper returns the host's own time record by pointer, and the filter 2560 travels in
    // the call's value argument.
    EXPECT_EQ(effect->hostTimeInfo(2560), &host.timeInfo());
    EXPECT_EQ(onlyCall().value, 2560);
}

TEST_F(HostWrappers, TempoWantEventsAndEditsPassTheirArguments)
{
    host.setTempo(120.0);
    // At 120 bpm the wrapper returns 1200000, the tempo times 10000.
    EXPECT_EQ(effect->hostTempoAt(0), 1200000);
    host.answer(audioMasterWantMidi, 1);
    EXPECT_EQ(effect->hostWantEvents(1), 1);
    // An answer of 7 counts as true for begin-edit, while end-edit, with no answer set, gives
    // false; the four calls are then checked in order.
    host.answer(audioMasterBeginEdit, 7);
    EXPECT_TRUE(effect->hostBeginEdit(3));
    EXPECT_FALSE(effect->hostEndEdit(3));
    const auto calls = host.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].opcode, audioMasterTempoAt);
    EXPECT_EQ(calls[0].value, 0);
    EXPECT_EQ(calls[1].opcode, audioMasterWantMidi);
    EXPECT_EQ(calls[1].value, 1);
    EXPECT_EQ(calls[2].opcode, audioMasterBeginEdit);
    EXPECT_EQ(calls[2].index, 3);
    EXPECT_EQ(calls[3].opcode, audioMasterEndEdit);
}

TEST_F(HostWrappers, VersionIsOneWhenTheHostAnswersZero)
{
    // A zero answer becomes 1; any other answer, such as 2400, is passed through.
    host.answer(audioMasterVersion, 0);
    EXPECT_EQ(effect->hostVersion(), 1);
    host.answer(audioMasterVersion, 2400);
    EXPECT_EQ(effect->hostVersion(), 2400);
}

TEST_F(HostWrappers, PinConnectedMeansTheHostAnsweredZero)
{
    // The sense is inverted: the host answers 1 for pin 1, so input 1 reads as not connected while
    // pin 0, answered 0, reads as connected; the call's value is 0 for an input query and 1 for an
    // output query.
    host.answer(audioMasterPinConnected, [](const HostCall& call) { return call.index == 1 ? 1 : 0; });
    EXPECT_TRUE(effect->hostInputConnected(0));
    EXPECT_FALSE(effect->hostInputConnected(1));
    EXPECT_EQ(host.calls().back().value, 0);
    EXPECT_TRUE(effect->hostOutputConnected(0));
    EXPECT_EQ(host.calls().back().value, 1);
}

TEST_F(HostWrappers, SampleRateAndBlockSizeKeepOnlyPositiveAnswers)
{
    host.answer(audioMasterGetSampleRate, 48000);
    EXPECT_FLOAT_EQ(effect->hostSampleRate(), 48000.0f);
    // A negative rate or a zero block size keeps the last positive answer: 48000 survives -1, and
    // 256 survives 0.
    host.answer(audioMasterGetSampleRate, -1);
    EXPECT_FLOAT_EQ(effect->hostSampleRate(), 48000.0f);
    host.answer(audioMasterGetBlockSize, 256);
    EXPECT_EQ(effect->hostBlockSize(), 256);
    host.answer(audioMasterGetBlockSize, 0);
    EXPECT_EQ(effect->hostBlockSize(), 256);
}

TEST_F(HostWrappers, SendEventsIsTrueOnlyForAnswerOne)
{
    // Only an answer of exactly 1 means the events went through; 2 gives false.
    host.answer(audioMasterProcessEvents, 2);
    EXPECT_FALSE(effect->hostSendEvents(nullptr));
    host.answer(audioMasterProcessEvents, 1);
    EXPECT_TRUE(effect->hostSendEvents(nullptr));
}

TEST_F(HostWrappers, NullRecordsAreRefusedWithoutACall)
{
    EXPECT_FALSE(effect->hostOpenFileSelector(nullptr));
    EXPECT_FALSE(effect->hostCloseFileSelector(nullptr));
    EXPECT_FALSE(effect->hostChunkFile(nullptr));
    // With null records no host call is made at all.
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(HostWrappers, OfflineWrappersPlaceTheirArguments)
{
    host.answer(audioMasterOfflineRead, 1);
    // The read flag true arrives as index 1 and the count 5 as value; hostOfflineStart puts its
    // second argument in value and its third in index.
    EXPECT_TRUE(effect->hostOfflineRead(nullptr, 5, true));
    const HostCall call = host.calls().back();
    EXPECT_EQ(call.index, 1);
    EXPECT_EQ(call.value, 5);
    effect->hostOfflineStart(nullptr, 3, 4);
    EXPECT_EQ(host.calls().back().value, 3);
    EXPECT_EQ(host.calls().back().index, 4);
}

// A two-channel arrangement is created, cloned with its type and a speaker's azimuth carried over,
// and released; a null source or null target is refused, and release sets the caller's pointer to
// null.
TEST(SpeakerArrangements, CreateCloneAndRelease)
{
    const std::unique_ptr<ProbeEffect, EffectDeleter> probe(new ProbeEffect(nullptr, true));
    ProbeEffect& effect = *probe;
    VstSpeakerArrangement* source = nullptr;
    ASSERT_TRUE(effect.createArrangement(&source, 2));
    EXPECT_EQ(source->numChannels, 2);
    source->type = 1;
    source->speakers[1].azimuth = 0.5f;
    VstSpeakerArrangement* copy = nullptr;
    ASSERT_TRUE(effect.cloneArrangement(&copy, source));
    EXPECT_EQ(copy->type, 1);
    EXPECT_FLOAT_EQ(copy->speakers[1].azimuth, 0.5f);
    EXPECT_FALSE(effect.cloneArrangement(&copy, nullptr));
    EXPECT_FALSE(effect.copySpeakerProperties(nullptr, &source->speakers[0]));
    EXPECT_TRUE(effect.releaseArrangement(&copy));
    EXPECT_EQ(copy, nullptr);
    EXPECT_TRUE(effect.releaseArrangement(&source));
}

}  // namespace
