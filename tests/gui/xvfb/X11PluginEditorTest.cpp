// Each plug-in's Linux library with its editor embedded by x11_plugin_editor_host in a
// top-level window on an Xvfb display, as Linux hosts embed it, driven with real
// pointer and key input. At the defaults the editor shows what the software raster drew
// (the same pixels outside the text); clicks, a drag and a drag with shift held reach
// the host as automation inside edit gestures; text typed into Wibbo's field is
// dropped with Escape, and committed with Return sets its frequency; at the end every parameter holds what the
// input left. Opening and closing an editor 200 times leaves nothing on the X server.
// The captures are kept in x11-plugin-editor-output/<plug-in>/input/ in this test's
// build folder.
#include "EditorGesture.h"
#include "HostedEditorWindow.h"
#include "PluginEditorCase.h"
#include "RasterAgreement.h"
#include "ResourceCycles.h"
#include "ScreenWait.h"
#include "SessionClose.h"
#include "VirtualDisplay.h"
#include "WineDisplayTools.h"

#include "PluginInstance.h"
#include "host/EffectOpcodes.h"
#include "host/HostOpcodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <cstdint>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

constexpr int kCycles = 200;

// The Linux library of a case: its name with .so in place of .dll.
fs::path linuxLibrary(const PluginEditorCase& c)
{
    return fs::path(PLUGIN_FOLDER) / fs::path(c.library).replace_extension(".so");
}

// Answers the version (which the plug-ins need to start) and nothing else.
class SilentHost final : public Responder {
public:
    VstIntPtr respond(const HostCall& call) override
    {
        return call.opcode == audioMasterVersion ? PluginInstance::kHostVersion : 0;
    }
};

// A window id no X server hands out to a client (the top bits are never used).
void* const kNoWindow = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x7FE00001));

// Asks the plug-in's library, loaded into this process, to open its editor in parent
// with DISPLAY as it is now: the answer must be 0, and the effect must go on working.
void expectNoEditorButAWorkingEffect(const fs::path& library, void* parent)
{
    SilentHost host;
    PluginInstance plugin(host);
    ASSERT_TRUE(plugin.load(library.string()));
    AEffect* effect = plugin.start(plugin.entryPoint("main"));
    ASSERT_NE(effect, nullptr);
    plugin.dispatch(effOpen);
    EXPECT_EQ(plugin.dispatch(effEditOpen, 0, 0, parent), 0);
    plugin.dispatch(effEditIdle);
    plugin.dispatch(effEditClose);
    plugin.setParameter(0, 0.25f);
    EXPECT_EQ(plugin.parameter(0), 0.25f);
    // A later opening is refused the same way.
    EXPECT_EQ(plugin.dispatch(effEditOpen, 0, 0, parent), 0);
    plugin.close();
}

class X11PluginEditor : public ::testing::TestWithParam<PluginEditorCase> {
protected:
    void SetUp() override
    {
        if (!fs::exists(X11_HOST) || !fs::exists(linuxLibrary(GetParam())))
            GTEST_SKIP() << "no x11_plugin_editor_host or " << linuxLibrary(GetParam()) << ": build them first";
        if (tools_.xvfb.empty() || tools_.xdotool.empty() || tools_.import.empty())
            GTEST_SKIP() << "missing on this machine: Xvfb, xdotool or import (see scripts/install-packages.sh)";
        ASSERT_EQ(GetParam().problem, "");
    }

    // Everything a test writes for this plug-in stays in a folder of its own, emptied first.
    void prepareOutput(const char* test)
    {
        output_ = fs::path(OUTPUT_FOLDER) / lowerCase(GetParam().name) / test;
        fs::remove_all(output_);
        fs::create_directories(output_);
    }

    const WineDisplayTools tools_;
    fs::path output_;
};

TEST_P(X11PluginEditor, LooksAsTheRasterDrewItAndReportsClicksDragsAndTypingToTheHost)
{
    const PluginEditorCase& c = GetParam();
    prepareOutput("input");
    const VirtualDisplay display(tools_.xvfb);
    ASSERT_FALSE(display.failed()) << "Xvfb: " << display.error();
    HostedEditorWindow window(display, (output_ / "host.log").string());
    ASSERT_TRUE(window.start("", {X11_HOST, linuxLibrary(c).string()})) << window.error();
    ASSERT_EQ(window.client().width(), c.width);
    ASSERT_EQ(window.client().height(), c.height);

    const PpmImage atDefaults = settledCapture(window);
    ASSERT_FALSE(atDefaults.empty()) << "the editor did not settle";
    EXPECT_TRUE(window.captureTo((output_ / "at-defaults.png").string()));
    expectAgreesWithRaster(atDefaults, std::string(GOLDEN_FOLDER) + "/" + c.rasterPicture + ".png", c.texts,
                           c.textTolerancePercent);

    std::vector<std::string> expected = window.log().entries();  // the window line
    ASSERT_TRUE(performGestures(window, c.gestures, expected));
    // A drag is drawn while it lasts, not when the button is let go: with shift held the
    // handle moves a few pixels, shown before the release.
    ASSERT_TRUE(c.fineDrag.has_value());
    const PpmImage beforeFineDrag = settledCapture(window);
    ASSERT_FALSE(beforeFineDrag.empty());
    const auto handleMoved = [&](const EditorGesture& gesture) {
        const ViewPoint from = gesture.press;
        const ViewPoint to = *gesture.dragTo;
        const ViewRect travel{from.x - 4, std::min(from.y, to.y) - 8, from.x + 5, std::max(from.y, to.y) + 9};
        return !captureUntil(window, [&](const PpmImage& image) {
                    return differingPixels(image, beforeFineDrag, travel) > 0;
                }).empty();
    };
    ASSERT_TRUE(performGestures(window, {*c.fineDrag}, expected, handleMoved));

    if (c.typed) {
        // The click opens the edit box over the field with its text selected; the keys
        // are sent once it shows, so that they reach it, and replace the text.
        const PpmImage closedField = settledCapture(window);
        ASSERT_FALSE(closedField.empty());
        const auto openBox = [&] {
            window.moveTo(centreOf(c.typed->field));
            window.press();
            const PpmImage openField = captureUntil(window, [&](const PpmImage& image) {
                return differingPixels(image, closedField, c.typed->field) > 0;
            });
            window.release();
            return !openField.empty();
        };
        // Escape closes the box and keeps the old text: the field shows it again, and
        // the host hears nothing.
        ASSERT_TRUE(openBox()) << "no edit box appeared";
        window.type("99");
        window.key("Escape");
        const PpmImage escaped = captureUntil(window, [&](const PpmImage& image) {
            return differingPixels(image, closedField, c.typed->field) == 0;
        });
        EXPECT_FALSE(escaped.empty()) << "the field does not show its old text after Escape";
        EXPECT_EQ(window.log().entries(), expected) << "after Escape";

        ASSERT_TRUE(openBox()) << "no edit box appeared";
        EXPECT_TRUE(window.captureTo((output_ / "edit-box.png").string()));
        window.type(c.typed->text);
        window.key("Return");
        expected.insert(expected.end(), c.typed->onReturn.begin(), c.typed->onReturn.end());
        ASSERT_TRUE(logHolds(window.log(), expected)) << "after typing " << c.typed->text << " and Return";
    }

    const PpmImage driven = settledCapture(window);
    ASSERT_FALSE(driven.empty()) << "the editor did not settle after the input";
    EXPECT_TRUE(window.captureTo((output_ / "driven.png").string()));
    // A click repaints its control; a drag leaves the handle where it ended.
    std::vector<ViewPoint> repainted = c.alsoRepainted;
    for (const EditorGesture& gesture : c.gestures)
        repainted.push_back(gesture.dragTo ? *gesture.dragTo : gesture.press);
    for (const ViewPoint& p : repainted) {
        EXPECT_GT(differingPixels(driven, atDefaults, around(p)), 0)
            << "nothing changed around " << p.x << "," << p.y;
    }
    if (c.typed) {
        EXPECT_GT(differingPixels(driven, atDefaults, c.typed->field), 0) << "the field shows the old frequency";
    }

    // Escape closes the window; the program then writes the values it ends with.
    for (std::size_t i = 0; i < c.finalValuesAfterAll.size(); ++i)
        expected.push_back(valueLine(static_cast<int>(i), c.finalValuesAfterAll[i]));
    expectClosedWithLog(window, expected);
    std::printf("captures: %s\n", output_.string().c_str());
}

TEST_P(X11PluginEditor, OpenedAndClosed200TimesLeavesNothingOnTheServer)
{
    const PluginEditorCase& c = GetParam();
    prepareOutput("cycles");
    const VirtualDisplay display(tools_.xvfb);
    ASSERT_FALSE(display.failed()) << "Xvfb: " << display.error();
    const ChildResult run = display.run({X11_HOST, "--cycles", std::to_string(kCycles), linuxLibrary(c).string(),
                                         (output_ / "host.log").string()});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    std::printf("%s", run.output.c_str());

    expectCyclesLeaveNothing(run.output);
}

TEST_P(X11PluginEditor, DoesNotOpenWithoutADisplayNorInAnIdThatIsNoWindow)
{
    const fs::path library = linuxLibrary(GetParam());
    unsetenv("DISPLAY");
    int hostWindow = 0;
    expectNoEditorButAWorkingEffect(library, &hostWindow);

    const VirtualDisplay display(tools_.xvfb);
    ASSERT_FALSE(display.failed()) << "Xvfb: " << display.error();
    setenv("DISPLAY", display.name().c_str(), 1);
    expectNoEditorButAWorkingEffect(library, kNoWindow);
    unsetenv("DISPLAY");
}

INSTANTIATE_TEST_SUITE_P(PlugIns, X11PluginEditor,
                         ::testing::Values(tremoloEditorCase(), pannerEditorCase(), stepDelayEditorCase(),
                                           varispeedEditorCase()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
