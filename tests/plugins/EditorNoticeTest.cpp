// What an editor hears from its effect, for all four effects: nothing on the thread that
// writes a parameter (host, MIDI or the effect's own randomisation), then at the next
// idle each parameter whose value changed, once, with its latest value, in index order.
#include "LinkedEffects.h"
#include "StepDelayParameters.h"
#include "TestHost.h"

#include "host/EffectExtended.h"
#include "host/EffectOpcodes.h"
#include "host/HostEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

struct Notice {
    char kind;  // 'p': onParameterChanged, 'a': applyUpdate, 'u': requestUpdate
    std::int32_t index;
    float value;
    bool operator==(const Notice& other) const
    {
        return kind == other.kind && index == other.index && value == other.value;
    }
};

void PrintTo(const Notice& n, std::ostream* os)
{
    *os << n.kind << "(" << n.index << ", " << n.value << ")";
}

Notice changed(std::int32_t index, float value)
{
    return {'p', index, value};
}

const Notice kApplied{'a', 0, 0.0f};

class RecordingEditor : public HostEditor {
public:
    RecordingEditor(EffectExtended* effect, std::vector<Notice>& log) : HostEditor(effect), log_(log) {}
    void requestUpdate() override { log_.push_back({'u', 0, 0.0f}); }
    void onParameterChanged(std::int32_t index, float value) override { log_.push_back(changed(index, value)); }
    void applyUpdate() override { log_.push_back(kApplied); }

private:
    std::vector<Notice>& log_;
};

struct NoticeCase {
    const char* name;
    PluginEntryFunction entry;
    std::int32_t level;  // the level parameter, which a controller also sets
    int levelController;
};

void PrintTo(const NoticeCase& c, std::ostream* os)
{
    *os << c.name;
}

const NoticeCase kCases[] = {
    {"vorTrem", &linkedTremoloMain, 5, 7},
    {"vorPan", &linkedPannerMain, 5, 7},
    {"KZM", &linkedStepDelayMain, 0, 7},
    {"Wibbo", &linkedVarispeedMain, 4, 1},
};

class EditorNotices : public ::testing::TestWithParam<NoticeCase> {
protected:
    void SetUp() override
    {
        ASSERT_NE(host.startAndResume(44100.0f, 64), nullptr);
        auto* effect = static_cast<EffectExtended*>(static_cast<EffectCore*>(host.effect()->object));
        // The recording editor takes the place of the effect's own, which goes.
        effect->installEditor(new RecordingEditor(effect, log));
    }
    // The next idle's notices; the log starts afresh.
    std::vector<Notice> idle()
    {
        log.clear();
        host.dispatch(effEditIdle);
        std::vector<Notice> taken;
        taken.swap(log);
        return taken;
    }
    std::vector<float> parameters()
    {
        std::vector<float> values;
        for (std::int32_t i = 0; i < host.effect()->numParams; ++i)
            values.push_back(host.parameter(i));
        return values;
    }
    // The notices an idle owes after the parameters went from before to their values now.
    std::vector<Notice> changesSince(const std::vector<float>& before)
    {
        std::vector<Notice> expected;
        const std::vector<float> now = parameters();
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i] != before[i])
                expected.push_back(changed(static_cast<std::int32_t>(i), now[i]));
        }
        if (!expected.empty())
            expected.push_back(kApplied);
        return expected;
    }

    TestHost host{GetParam().entry};
    std::vector<Notice> log;
};

TEST_P(EditorNotices, AWriteReachesTheEditorOnceAtTheNextIdle)
{
    const std::int32_t level = GetParam().level;
    host.setParameter(level, 0.25f);
    EXPECT_TRUE(log.empty()) << "the writing thread called into the editor";
    EXPECT_EQ(idle(), (std::vector<Notice>{changed(level, 0.25f), kApplied}));
    EXPECT_TRUE(idle().empty());
}

TEST_P(EditorNotices, WritesBeforeAnIdleGiveTheLatestValueOnce)
{
    const std::int32_t level = GetParam().level;
    for (float value : {0.1f, 0.2f, 0.3f})
        host.setParameter(level, value);
    EXPECT_EQ(idle(), (std::vector<Notice>{changed(level, 0.3f), kApplied}));
}

TEST_P(EditorNotices, AnUnchangedValueOrAnUnknownIndexGivesNoNotice)
{
    const std::int32_t level = GetParam().level;
    host.setParameter(level, host.parameter(level));
    host.setParameter(-1, 0.5f);
    host.setParameter(host.effect()->numParams, 0.5f);
    host.setParameter(1000, 0.5f);
    EXPECT_TRUE(idle().empty());
}

TEST_P(EditorNotices, ControlChangesAndPitchBendsAreShownAtIdle)
{
    host.sendEvents({midi::controlChange(GetParam().levelController, 64)});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(idle(), (std::vector<Notice>{changed(GetParam().level, host.parameter(GetParam().level)), kApplied}));
    // A pitch bend changes no parameter; the editor still repaints.
    host.sendEvents({midi::pitchBend(100)});
    EXPECT_EQ(idle(), (std::vector<Notice>{kApplied}));
}

TEST_P(EditorNotices, ProgramSelectionNoticesOnlyTheValuesThatChanged)
{
    host.setParameter(GetParam().level, 0.3f);
    idle();
    // The current program again: its record holds what was just written.
    host.selectProgram(0);
    EXPECT_TRUE(idle().empty());
    const std::int32_t last = host.effect()->numPrograms - 1;
    const std::vector<float> before = parameters();
    host.selectProgram(last);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(idle(), changesSince(before));
}

INSTANTIATE_TEST_SUITE_P(Effects, EditorNotices, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NoticeCase>& info) {
                             return std::string(info.param.name);
                         });

// The step delay rewrites 28 parameters at every frame of a randomising bar start, on
// the audio thread: the editor hears of each changed one once, at idle.
TEST(StepDelayNotices, RandomisationAtABarStartIsNoticedAtIdle)
{
    TestHost host{&linkedStepDelayMain};
    ASSERT_NE(host.startAndResume(44100.0f, 64), nullptr);
    auto* effect = static_cast<EffectExtended*>(static_cast<EffectCore*>(host.effect()->object));
    std::vector<Notice> log;
    effect->installEditor(new RecordingEditor(effect, log));
    host.setParameter(kRandomPattern, 1.0f);
    host.setParameter(kRandomKeys, 1.0f);
    host.dispatch(effEditIdle);
    log.clear();

    std::vector<float> before;
    for (std::int32_t i = 0; i < kStepDelayParameterCount; ++i)
        before.push_back(host.parameter(i));
    host.setTransport(4.0, 4.0);
    host.processConstant(64, 0.0f, 0.0f);
    EXPECT_TRUE(log.empty()) << "processing called into the editor";

    host.dispatch(effEditIdle);
    // Every parameter the block rewrote with a new value, once, in index order, with its
    // value now; one the block changed and changed back may be among them.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.back(), kApplied);
    std::vector<bool> noticed(kStepDelayParameterCount, false);
    std::int32_t previous = -1;
    for (std::size_t n = 0; n + 1 < log.size(); ++n) {
        const Notice& notice = log[n];
        ASSERT_EQ(notice.kind, 'p');
        ASSERT_GT(notice.index, previous);
        EXPECT_EQ(notice.value, host.parameter(notice.index));
        noticed[static_cast<std::size_t>(notice.index)] = true;
        previous = notice.index;
    }
    int changedCount = 0;
    for (std::int32_t i = 0; i < kStepDelayParameterCount; ++i) {
        if (host.parameter(i) != before[static_cast<std::size_t>(i)]) {
            ++changedCount;
            EXPECT_TRUE(noticed[static_cast<std::size_t>(i)]) << "parameter " << i;
        }
        if (i < kFirstKey || i >= kRandomPattern) {
            EXPECT_FALSE(noticed[static_cast<std::size_t>(i)]) << "parameter " << i;
        }
    }
    EXPECT_GT(changedCount, 1) << "the bar start drew nothing new";
    EXPECT_EQ(host.countOf(audioMasterAutomate), 0u);
}

}  // namespace
