// Each plug-in's own editor open and in use on a GUI thread (clicks, drags, the host's
// parameter writes and text reads, paints, idles) while the audio thread processes a
// playing transport and takes MIDI that moves parameters and changes programs: the
// thread sanitizer's proof that the editor and the audio path share nothing
// unsynchronised. The output stays finite throughout.
#include "EditorUser.h"
#include "LinkedBitmapOffsets.h"
#include "LinkedEffects.h"
#include "TestHost.h"

#include "gui/GuiPlatform.h"
#include "platform/raster/EmbeddedBitmaps.h"
#include "platform/raster/RasterSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace {

struct EditorCase {
    const char* name;
    PluginEntryFunction entry;
    std::int32_t bitmapIdOffset;
    EventList (*events)(int block);  // sent before each block
};

void PrintTo(const EditorCase& c, std::ostream* os)
{
    *os << c.name;
}

// Depth, level and frequency controllers, and now and then the other program.
EventList modulationEvents(int block)
{
    return {midi::controlChange(8, block % 128), midi::controlChange(7, (block * 5) % 128),
            midi::controlChange(1, (block * 3) % 128), midi::programChange(block / 50 % 2)};
}

// Notes that set and toggle keys and play the delay, the level, and program changes.
EventList stepDelayEvents(int block)
{
    return {midi::noteOn(60 + block % 24, 100), midi::controlChange(7, block % 128), midi::noteOff(61 + block % 7),
            midi::programChange(block / 40 % 3)};
}

// Depth and the coarse frequency, and now and then the other program.
EventList varispeedEvents(int block)
{
    return {midi::controlChange(105, block % 128), midi::controlChange(102, (block * 7) % 128),
            midi::programChange(block / 50 % 2)};
}

class EditorInUseThreads : public ::testing::TestWithParam<EditorCase> {};

TEST_P(EditorInUseThreads, WhileTheAudioThreadPlays)
{
    const EditorCase& c = GetParam();
    HeadlessPlatform platform{[](std::int32_t width,
                                 std::int32_t height) { return std::make_unique<RasterSurface>(Canvas::blank(width, height)); },
                              [&](std::int32_t id) { return loadEmbeddedBitmap(id + c.bitmapIdOffset); }};
    setGuiPlatform(&platform);
    int rounds = 0;
    bool finite = true;
    {
        TestHost host(c.entry);
        ASSERT_NE(host.startAndResume(44100.0f, 256), nullptr);
        host.play(128.0);
        EditorUser user(*host.effect(), platform);
        user.start();
        for (int block = 0; block < 300 || user.rounds() < 100; ++block) {
            EventList events = c.events(block);
            host.sendEvents(events);
            const StereoBuffer out = host.processConstant(256, 0.5f, -0.25f);
            for (std::size_t i = 0; i < out.left.size(); ++i)
                finite = finite && std::isfinite(out.left[i]) && std::isfinite(out.right[i]);
        }
        rounds = user.stop();
        host.close();
    }
    setGuiPlatform(nullptr);
    EXPECT_GE(rounds, 100) << "the editor did not open";
    EXPECT_TRUE(finite);
}

INSTANTIATE_TEST_SUITE_P(Effects, EditorInUseThreads,
                         ::testing::Values(EditorCase{"vorTrem", &linkedTremoloMain, kTremoloBitmapOffset, modulationEvents},
                                           EditorCase{"vorPan", &linkedPannerMain, kPannerBitmapOffset, modulationEvents},
                                           EditorCase{"KZM", &linkedStepDelayMain, kStepDelayBitmapOffset, stepDelayEvents},
                                           EditorCase{"Wibbo", &linkedVarispeedMain, kVarispeedBitmapOffset, varispeedEvents}),
                         [](const ::testing::TestParamInfo<EditorCase>& info) { return std::string(info.param.name); });

}  // namespace
