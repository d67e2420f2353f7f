// Parameter writes on the audio thread (host, MIDI, randomisation) while the editor idles
// on another: no data race, and the editor ends up with every parameter's latest value.
#include "LinkedEffects.h"
#include "TestHost.h"

#include "host/EffectExtended.h"
#include "host/EffectOpcodes.h"
#include "host/HostEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Keeps the last value it was told of each parameter; touched on the idle thread only.
class LatestValueEditor : public HostEditor {
public:
    explicit LatestValueEditor(EffectExtended* effect)
        : HostEditor(effect), seen(static_cast<std::size_t>(effect->parameterCount()), -1.0f)
    {
        for (std::size_t i = 0; i < seen.size(); ++i)
            seen[i] = effect->parameterValue(static_cast<std::int32_t>(i));
    }
    void onParameterChanged(std::int32_t index, float value) override { seen[static_cast<std::size_t>(index)] = value; }

    std::vector<float> seen;
};

struct ThreadCase {
    const char* name;
    PluginEntryFunction entry;
    std::int32_t level;
    int levelController;
    std::vector<std::pair<std::int32_t, float>> settings;  // what makes the effect write parameters itself
};

void PrintTo(const ThreadCase& c, std::ostream* os)
{
    *os << c.name;
}

const ThreadCase kCases[] = {
    {"vorTrem", &linkedTremoloMain, 5, 7, {}},
    {"vorPan", &linkedPannerMain, 5, 7, {}},
    {"KZM", &linkedStepDelayMain, 0, 7, {{30, 1.0f}, {31, 1.0f}}},  // randomise at every bar start
    {"Wibbo", &linkedVarispeedMain, 4, 1, {}},
};

class EditorNoticeThreads : public ::testing::TestWithParam<ThreadCase> {};

TEST_P(EditorNoticeThreads, TheEditorEndsWithTheLatestValues)
{
    const ThreadCase& c = GetParam();
    TestHost host{c.entry};
    ASSERT_NE(host.startAndResume(44100.0f, 64), nullptr);
    AEffect* record = host.effect();
    auto* effect = static_cast<EffectExtended*>(static_cast<EffectCore*>(record->object));
    auto* editor = new LatestValueEditor(effect);
    // It takes the place of the effect's own editor, which goes.
    effect->installEditor(editor);
    for (const auto& [index, value] : c.settings)
        host.setParameter(index, value);
    host.play(120.0);

    std::atomic<bool> done{false};
    std::thread idler([&] {
        while (!done.load())
            record->dispatcher(record, effEditIdle, 0, 0, nullptr, 0.0f);
    });
    for (int block = 0; block < 400; ++block) {
        host.setParameter(c.level, static_cast<float>(block % 100) / 100.0f);
        host.sendEvents({midi::controlChange(c.levelController, block % 128)});
        host.processConstant(64, 0.25f, 0.25f);
    }
    done.store(true);
    idler.join();

    record->dispatcher(record, effEditIdle, 0, 0, nullptr, 0.0f);
    for (std::int32_t i = 0; i < record->numParams; ++i)
        EXPECT_EQ(editor->seen[static_cast<std::size_t>(i)], host.parameter(i)) << "parameter " << i;
}

INSTANTIATE_TEST_SUITE_P(Effects, EditorNoticeThreads, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ThreadCase>& info) { return std::string(info.param.name); });

}  // namespace
