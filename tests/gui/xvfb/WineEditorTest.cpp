// The test editor of the 64-bit Windows build, hosted by gui_editor_host under wine on
// an Xvfb display, driven with real pointer and key input: the toggle, fader drags
// plain and fine, the fader's reset, the text field and the splash. The host calls the
// program logs must come in order with the values the pointer places; at the end the
// client area is captured to wine-editor-output/win32-test-editor.png in the build
// folder of this test (and to tests/gui/golden/ when VORLAK_RECORD_GOLDEN=1).
#include "BmpSize.h"
#include "EditorGesture.h"
#include "FaderTravel.h"
#include "HostedEditorWindow.h"
#include "RasterAgreement.h"
#include "ScreenWait.h"
#include "SessionClose.h"
#include "TestEditor.h"
#include "VirtualDisplay.h"
#include "WineDisplayTools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

TEST(WineEditor, TakesPointerAndKeysAndReportsEveryGestureToTheHost)
{
    const fs::path build = WIN64_BUILD;
    const fs::path runner = build / "wine-run";
    const fs::path program = build / "bin" / "gui_editor_host.exe";
    if (!fs::exists(runner) || !fs::exists(program))
        GTEST_SKIP() << "no gui_editor_host.exe in the win64 build " << build << ": build the win64 preset first";
    const WineDisplayTools tools;
    if (!tools.missing().empty())
        GTEST_SKIP() << "missing on this machine: " << tools.missing() << " (see scripts/install-packages.sh)";
    const int handle = readBmpSize((fs::path(TEST_EDITOR_RESOURCES) / "handle.bmp").string()).height;
    ASSERT_GT(handle, 0) << "cannot read the handle bitmap in " << TEST_EDITOR_RESOURCES;
    const FaderTravel fader(TestEditor::kFaderBounds, handle);

    // Everything the run writes stays in this folder, emptied first; the last capture
    // is kept there.
    const fs::path output = OUTPUT_FOLDER;
    fs::remove_all(output);
    fs::create_directories(output);

    const VirtualDisplay display(tools.xvfb);
    ASSERT_FALSE(display.failed()) << "Xvfb: " << display.error();
    HostedEditorWindow window(display, (output / "host.log").string());
    ASSERT_TRUE(window.start(runner.string(), {program.string()})) << window.error();
    ASSERT_EQ(window.client().width(), 240);
    ASSERT_EQ(window.client().height(), 160);
    std::printf("display %s, window %s, client area at %d,%d\n", display.name().c_str(), window.windowId().c_str(),
                window.client().left, window.client().top);

    const HostLog& log = window.log();
    std::vector<std::string> expected = log.entries();  // the window line

    // Presses, drags and releases, each adding its entries to the log in that order.
    const int upper = 40;
    const int lower = 90;
    const std::vector<EditorGesture> gestures = {
        // The toggle goes on while the button is down.
        clickGesture("toggle", centreOf(TestEditor::kToggleBounds), {automateLine(0, 1.0f)}),
        // The handle jumps to the press and follows the pointer.
        faderDrag("plain drag", fader, 1, upper, lower),
        // With shift held the value moves a tenth of the way from where it was.
        {"fine drag", "shift", fader.at(lower), {beginLine(1)}, fader.at(upper),
         {automateLine(1, fader.fineValueAt(upper, fader.valueAt(lower)))}, {endLine(1)}},
        // Control-click resets the fader at once, with no edit gesture around it.
        {"reset", "ctrl", fader.at(60), {automateLine(1, 0.5f)}, std::nullopt, {}, {}},
    };
    ASSERT_TRUE(performGestures(window, gestures, expected));

    // The text field opens an edit box with its text selected; typing replaces it and
    // Return commits it. Keys are sent once the box shows, so that they reach it.
    const PpmImage closedField = settledCapture(window);
    ASSERT_FALSE(closedField.empty());
    window.moveTo(centreOf(TestEditor::kFrequencyBounds));
    window.press();
    const PpmImage openField = captureUntil(window, [&](const PpmImage& image) {
        return differingPixels(image, closedField, TestEditor::kFrequencyBounds) > 0;
    });
    EXPECT_FALSE(openField.empty()) << "no edit box appeared";
    window.release();
    window.type("261.6");
    window.key("Return");
    expected.push_back(automateLine(2, 0.2616f));
    ASSERT_TRUE(logHolds(log, expected)) << "frequency";

    // The splash opens over its area and closes on a click inside, leaving the editor
    // as it was; neither click is a parameter change.
    const PpmImage before = settledCapture(window);
    ASSERT_FALSE(before.empty());
    window.moveTo(centreOf(TestEditor::kSplashSpot));
    window.press();
    const PpmImage shown = captureUntil(window, [&](const PpmImage& image) {
        return differingPixels(image, before, TestEditor::kSplashShown) > TestEditor::kSplashShown.width() * 10;
    });
    window.release();
    ASSERT_FALSE(shown.empty()) << "the splash did not open";
    EXPECT_EQ(differingPixelsOutside(shown, before, TestEditor::kSplashShown), 0);
    window.moveTo(centreOf(TestEditor::kSplashShown));
    window.press();
    const PpmImage closed = captureUntil(window, [&](const PpmImage& image) {
        return differingPixels(image, before, {0, 0, image.width, image.height}) == 0;
    });
    window.release();
    EXPECT_FALSE(closed.empty()) << "the splash did not close, or the editor changed under it";

    // The same state drawn by the software raster.
    expectAgreesWithRaster(closed, std::string(GOLDEN_FOLDER) + "/test-editor-driven.png",
                           {TestEditor::kValueBounds, TestEditor::kFramedBounds, TestEditor::kFrequencyBounds});

    const fs::path shot = output / "win32-test-editor.png";
    EXPECT_TRUE(window.captureTo(shot.string()));
    EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 0u);
    const char* record = std::getenv("VORLAK_RECORD_GOLDEN");
    if (record && std::string(record) == "1" && fs::exists(shot)) {
        fs::create_directories(GOLDEN_FOLDER);
        fs::copy_file(shot, fs::path(GOLDEN_FOLDER) / shot.filename(), fs::copy_options::overwrite_existing);
    }

    // Escape closes the window; the program then writes the values it ends with.
    for (const std::string& value : {valueLine(0, 1.0f), valueLine(1, 0.5f), valueLine(2, 0.2616f)})
        expected.push_back(value);
    expectClosedWithLog(window, expected);
    std::printf("screenshot: %s\n", shot.string().c_str());
}

}  // namespace
