// Each plug-in of the 64-bit Windows build with its editor hosted by plugin_editor_host
// under wine on an Xvfb display, driven with real pointer input. The client area has
// the editor's size; at the defaults it shows what the software raster drew (the same
// pixels outside the text); clicks on toggles and a fader drag reach the host as
// automation, the drag inside an edit gesture, with the values the pointer places, and
// repaint the controls; at the end every parameter holds what the gestures left. The
// captures are kept in wine-plugin-editor-output/<plug-in>/ in this test's build folder.
#include "EditorGesture.h"
#include "HostedEditorWindow.h"
#include "PluginEditorCase.h"
#include "RasterAgreement.h"
#include "ScreenWait.h"
#include "SessionClose.h"
#include "VirtualDisplay.h"
#include "WineDisplayTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class WinePluginEditor : public ::testing::TestWithParam<PluginEditorCase> {};

TEST_P(WinePluginEditor, LooksAsTheRasterDrewItAndReportsClicksAndDragsToTheHost)
{
    const PluginEditorCase& c = GetParam();
    const fs::path build = WIN64_BUILD;
    const fs::path runner = build / "wine-run";
    const fs::path program = build / "bin" / "plugin_editor_host.exe";
    const fs::path library = build / "bin" / c.library;
    if (!fs::exists(runner) || !fs::exists(program) || !fs::exists(library))
        GTEST_SKIP() << "no plugin_editor_host.exe or " << c.library << " in the win64 build " << build
                     << ": build the win64 preset first";
    const WineDisplayTools tools;
    if (!tools.missing().empty())
        GTEST_SKIP() << "missing on this machine: " << tools.missing() << " (see scripts/install-packages.sh)";
    ASSERT_EQ(c.problem, "");

    // Everything this plug-in's run writes stays in its folder, emptied first.
    const fs::path output = fs::path(PLUGIN_OUTPUT_FOLDER) / lowerCase(c.name);
    fs::remove_all(output);
    fs::create_directories(output);

    const VirtualDisplay display(tools.xvfb);
    ASSERT_FALSE(display.failed()) << "Xvfb: " << display.error();
    HostedEditorWindow window(display, (output / "host.log").string());
    ASSERT_TRUE(window.start(runner.string(), {program.string(), library.string()})) << window.error();
    ASSERT_EQ(window.client().width(), c.width);
    ASSERT_EQ(window.client().height(), c.height);
    std::printf("display %s, window %s, client area at %d,%d\n", display.name().c_str(), window.windowId().c_str(),
                window.client().left, window.client().top);

    const PpmImage atDefaults = settledCapture(window);
    ASSERT_FALSE(atDefaults.empty()) << "the editor did not settle";
    EXPECT_TRUE(window.captureTo((output / "at-defaults.png").string()));
    expectAgreesWithRaster(atDefaults, std::string(GOLDEN_FOLDER) + "/" + c.rasterPicture + ".png", c.texts,
                           c.textTolerancePercent);

    std::vector<std::string> expected = window.log().entries();  // the window line
    ASSERT_TRUE(performGestures(window, c.gestures, expected));

    const PpmImage driven = settledCapture(window);
    ASSERT_FALSE(driven.empty()) << "the editor did not settle after the gestures";
    EXPECT_TRUE(window.captureTo((output / "driven.png").string()));
    // A click repaints its control; a drag leaves the handle where it ended.
    std::vector<ViewPoint> repainted = c.alsoRepainted;
    for (const EditorGesture& gesture : c.gestures)
        repainted.push_back(gesture.dragTo ? *gesture.dragTo : gesture.press);
    for (const ViewPoint& p : repainted) {
        EXPECT_GT(differingPixels(driven, atDefaults, around(p)), 0)
            << "nothing changed around " << p.x << "," << p.y;
    }

    // Escape closes the window; the program then writes the values it ends with.
    for (std::size_t i = 0; i < c.finalValues.size(); ++i)
        expected.push_back(valueLine(static_cast<int>(i), c.finalValues[i]));
    expectClosedWithLog(window, expected);
    std::printf("captures: %s\n", output.string().c_str());
}

INSTANTIATE_TEST_SUITE_P(PlugIns, WinePluginEditor,
                         ::testing::Values(tremoloEditorCase(), pannerEditorCase(), stepDelayEditorCase(),
                                           varispeedEditorCase()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
