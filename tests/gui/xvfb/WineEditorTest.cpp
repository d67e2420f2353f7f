// The test editor of the 64-bit Windows build, hosted by gui_editor_host under wine on
// an Xvfb display, driven with real pointer and key input: the toggle, fader drags
// plain and fine, the fader's reset, the text field and the splash. The host calls the
// program logs must come in order with the values the pointer places; at the end the
// client area is captured to wine-editor-output/win32-test-editor.png in the build
// folder of this test (and to tests/gui/golden/ when VORLAK_RECORD_GOLDEN=1).
#include "HostedEditorWindow.h"
#include "PictureComparison.h"
#include "TestEditor.h"
#include "VirtualDisplay.h"

#include "platform/raster/PngFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr auto kActionTimeout = std::chrono::seconds(20);
// How much of the text rectangles may differ from the raster's picture: the two draw
// the same glyph shapes from different fonts and smoothing.
constexpr double kTextTolerancePercent = 20.0;
constexpr auto kCaptureTimeout = std::chrono::seconds(20);

// The fader's handle height, from the bitmap's header; 0 when it cannot be read.
int handleHeight()
{
    std::ifstream in(fs::path(TEST_EDITOR_RESOURCES) / "handle.bmp", std::ios::binary);
    unsigned char header[26] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[0] != 'B' || header[1] != 'M')
        return 0;
    const std::int32_t height = header[22] | header[23] << 8 | header[24] << 16 | header[25] << 24;
    return height < 0 ? -height : height;
}

std::string line(const char* format, int index, float value = 0.0f)
{
    char text[64];
    std::snprintf(text, sizeof text, format, index, static_cast<double>(value));
    return text;
}

std::string automate(int index, float value)
{
    return line("automate %d %.6f", index, value);
}

// The fader's geometry, and the value a press at window row y gives: the handle's
// middle (less one pixel) jumps to the pointer, over the handle's travel.
struct Fader {
    int handle = handleHeight();
    int range = TestEditor::kFaderBounds.height() - handle;
    int grab = TestEditor::kFaderBounds.top + handle / 2 - 1;
    int x = (TestEditor::kFaderBounds.left + TestEditor::kFaderBounds.right) / 2;

    float valueAt(int y) const { return 1.0f - static_cast<float>(y - grab) / static_cast<float>(range); }
    // Shift held: a tenth of the change from the value the drag began at.
    float fineValueAt(int y, float anchor) const { return anchor + (valueAt(y) - anchor) / 10.0f; }
};

// A press with a modifier key held, an optional move with the button down, and the
// release, with the log entries each of them must add.
struct Gesture {
    const char* name;
    const char* modifier;  // an X key name, or null
    ViewPoint press;
    std::vector<std::string> onPress;
    std::optional<ViewPoint> dragTo;
    std::vector<std::string> onDrag;
    std::vector<std::string> onRelease;
};

ViewPoint centre(const ViewRect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Captures until the picture satisfies done; the last capture (empty at the timeout).
PpmImage captureUntil(const HostedEditorWindow& window, const std::function<bool(const PpmImage&)>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + kCaptureTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        PpmImage image = window.capture();
        if (!image.empty() && done(image))
            return image;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

// Two captures in a row alike: every repaint asked for has been made.
PpmImage settledCapture(const HostedEditorWindow& window)
{
    PpmImage previous = window.capture();
    return captureUntil(window, [&](const PpmImage& image) {
        const bool same = differingPixels(image, previous, {0, 0, image.width, image.height}) == 0;
        previous = image;
        return same;
    });
}

struct Tools {
    std::string xvfb = programOnPath("Xvfb");
    std::string xdotool = programOnPath("xdotool");
    std::string import = programOnPath("import");
    // Where wine-run looks for it.
    std::string wine = !programOnPath("wine64").empty() ? programOnPath("wine64")
                       : fs::exists("/usr/lib/wine/wine64") ? std::string("/usr/lib/wine/wine64")
                                                            : programOnPath("wine");

    std::string missing() const
    {
        std::string list;
        for (const auto& [name, path] : {std::pair{"Xvfb (xvfb)", xvfb}, std::pair{"xdotool", xdotool},
                                         std::pair{"import (imagemagick)", import}, std::pair{"wine", wine}}) {
            if (path.empty())
                list += std::string(list.empty() ? "" : ", ") + name;
        }
        return list;
    }
};

TEST(WineEditor, TakesPointerAndKeysAndReportsEveryGestureToTheHost)
{
    const fs::path build = WIN64_BUILD;
    const fs::path runner = build / "wine-run";
    const fs::path program = build / "bin" / "gui_editor_host.exe";
    if (!fs::exists(runner) || !fs::exists(program))
        GTEST_SKIP() << "no gui_editor_host.exe in the win64 build " << build << ": build the win64 preset first";
    const Tools tools;
    if (!tools.missing().empty())
        GTEST_SKIP() << "missing on this machine: " << tools.missing() << " (see scripts/install-packages.sh)";
    const Fader fader;
    ASSERT_GT(fader.handle, 0) << "cannot read the handle bitmap in " << TEST_EDITOR_RESOURCES;

    // Everything the run writes stays in this folder, emptied first; the last capture
    // is kept there.
    const fs::path output = OUTPUT_FOLDER;
    fs::remove_all(output);
    fs::create_directories(output);

    const VirtualDisplay display(tools.xvfb);
    ASSERT_FALSE(display.failed()) << "Xvfb: " << display.error();
    HostedEditorWindow window(display, (output / "host.log").string());
    ASSERT_TRUE(window.start(runner.string(), program.string())) << window.error();
    ASSERT_EQ(window.client().width(), 240);
    ASSERT_EQ(window.client().height(), 160);
    std::printf("display %s, window %s, client area at %d,%d\n", display.name().c_str(), window.windowId().c_str(),
                window.client().left, window.client().top);

    const HostLog& log = window.log();
    std::vector<std::string> expected = log.entries();  // the window line
    // Waits for the log to hold as many entries as expected; they must be those. A
    // step that fails ends the test, as the later ones build on it.
    auto wrote = [&](const char* step) {
        const std::vector<std::string> entries = log.waitForEntries(expected.size(), kActionTimeout);
        EXPECT_EQ(entries, expected) << step;
        return entries == expected;
    };

    // Presses, drags and releases, each adding its entries to the log in that order.
    const int upper = 40;
    const int lower = 90;
    const std::vector<Gesture> gestures = {
        // The toggle goes on while the button is down.
        {"toggle", nullptr, centre(TestEditor::kToggleBounds), {automate(0, 1.0f)}, {}, {}, {}},
        // The handle jumps to the press and follows the pointer.
        {"plain drag", nullptr, {fader.x, upper}, {"begin 1", automate(1, fader.valueAt(upper))},
         ViewPoint{fader.x, lower}, {automate(1, fader.valueAt(lower))}, {"end 1"}},
        // With shift held the value moves a tenth of the way from where it was.
        {"fine drag", "shift", {fader.x, lower}, {"begin 1"}, ViewPoint{fader.x, upper},
         {automate(1, fader.fineValueAt(upper, fader.valueAt(lower)))}, {"end 1"}},
        // Control-click resets the fader at once, with no edit gesture around it.
        {"reset", "ctrl", {fader.x, 60}, {automate(1, 0.5f)}, std::nullopt, {}, {}},
    };
    for (const Gesture& gesture : gestures) {
        window.moveTo(gesture.press);
        if (gesture.modifier)
            window.keyDown(gesture.modifier);
        window.press();
        expected.insert(expected.end(), gesture.onPress.begin(), gesture.onPress.end());
        ASSERT_TRUE(wrote(gesture.name)) << "press";
        if (gesture.dragTo) {
            window.moveTo(*gesture.dragTo);
            expected.insert(expected.end(), gesture.onDrag.begin(), gesture.onDrag.end());
            ASSERT_TRUE(wrote(gesture.name)) << "drag";
        }
        window.release();
        expected.insert(expected.end(), gesture.onRelease.begin(), gesture.onRelease.end());
        ASSERT_TRUE(wrote(gesture.name)) << "release";
        if (gesture.modifier)
            window.keyUp(gesture.modifier);
    }

    // The text field opens an edit box with its text selected; typing replaces it and
    // Return commits it. Keys are sent once the box shows, so that they reach it.
    const PpmImage closedField = settledCapture(window);
    ASSERT_FALSE(closedField.empty());
    window.moveTo(centre(TestEditor::kFrequencyBounds));
    window.press();
    const PpmImage openField = captureUntil(window, [&](const PpmImage& image) {
        return differingPixels(image, closedField, TestEditor::kFrequencyBounds) > 0;
    });
    EXPECT_FALSE(openField.empty()) << "no edit box appeared";
    window.release();
    window.type("261.6");
    window.key("Return");
    expected.push_back(automate(2, 0.2616f));
    ASSERT_TRUE(wrote("frequency"));

    // The splash opens over its area and closes on a click inside, leaving the editor
    // as it was; neither click is a parameter change.
    const PpmImage before = settledCapture(window);
    ASSERT_FALSE(before.empty());
    window.moveTo(centre(TestEditor::kSplashSpot));
    window.press();
    const PpmImage shown = captureUntil(window, [&](const PpmImage& image) {
        return differingPixels(image, before, TestEditor::kSplashShown) > TestEditor::kSplashShown.width() * 10;
    });
    window.release();
    ASSERT_FALSE(shown.empty()) << "the splash did not open";
    EXPECT_EQ(differingPixelsOutside(shown, before, TestEditor::kSplashShown), 0);
    window.moveTo(centre(TestEditor::kSplashShown));
    window.press();
    const PpmImage closed = captureUntil(window, [&](const PpmImage& image) {
        return differingPixels(image, before, {0, 0, image.width, image.height}) == 0;
    });
    window.release();
    EXPECT_FALSE(closed.empty()) << "the splash did not close, or the editor changed under it";

    // The same state drawn by the software raster: identical outside the text, and
    // the text close (the two systems' fonts and smoothing differ).
    const std::optional<Canvas> raster = readPng(std::string(GOLDEN_FOLDER) + "/test-editor-driven.png");
    ASSERT_TRUE(raster.has_value()) << "the raster picture of this state is missing";
    const PpmImage rasterPicture = fromCanvas(*raster);
    const std::vector<ViewRect> texts = {TestEditor::kValueBounds, TestEditor::kFramedBounds,
                                         TestEditor::kFrequencyBounds};
    const TextDifference difference = compareOutsideText(closed, rasterPicture, texts);
    std::printf("against the raster: %d pixels differ outside the text, %d of %d inside (%.1f %%)\n",
                difference.outside, difference.inside, difference.textArea, difference.insidePercent());
    EXPECT_EQ(difference.outside, 0);
    EXPECT_LT(difference.insidePercent(), kTextTolerancePercent);

    const fs::path shot = output / "win32-test-editor.png";
    EXPECT_TRUE(window.captureTo(shot.string()));
    EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 0u);
    const char* record = std::getenv("VORLAK_RECORD_GOLDEN");
    if (record && std::string(record) == "1" && fs::exists(shot)) {
        fs::create_directories(GOLDEN_FOLDER);
        fs::copy_file(shot, fs::path(GOLDEN_FOLDER) / shot.filename(), fs::copy_options::overwrite_existing);
    }

    // Escape closes the window; the program then writes the values it ends with.
    window.key("Escape");
    EXPECT_TRUE(window.waitForExit(60.0)) << "the program did not end after Escape";
    for (const std::string& value : {line("value %d %.6f", 0, 1.0f), line("value %d %.6f", 1, 0.5f),
                                     line("value %d %.6f", 2, 0.2616f)})
        expected.push_back(value);
    const std::vector<std::string> written = log.entries();
    EXPECT_EQ(written, expected);
    std::printf("final values:\n");
    for (const std::string& entry : written) {
        if (entry.compare(0, 6, "value ") == 0)
            std::printf("  %s\n", entry.c_str());
    }
    std::printf("screenshot: %s\n", shot.string().c_str());
}

}  // namespace
