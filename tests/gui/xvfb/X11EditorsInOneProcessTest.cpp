// Editors of several plug-ins, two of them of the same library, open at once in this
// process in top-level windows side by side on an Xvfb display, as a Linux host shows
// them: each draws what the software raster drew, and a click in each reaches that
// editor alone, also after one of them has been closed. A host destroying its window
// before it closes the editor ends nothing but the editor.
#include "EditorGesture.h"
#include "PictureComparison.h"
#include "PluginEditorCase.h"
#include "RasterAgreement.h"
#include "VirtualDisplay.h"
#include "WineDisplayTools.h"

#include "PluginInstance.h"
#include "host/EffectOpcodes.h"
#include "host/HostOpcodes.h"
#include "platform/raster/PngFile.h"
#include "platform/x11/X11EditorHostWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr auto kSettleTimeout = std::chrono::seconds(20);
// Wibbo's direction and vorTrem's wave parameters.
constexpr std::int32_t kWibboDirection = 2;
constexpr std::int32_t kTremoloWave = 1;

// Answers the version (which the plug-ins need to start) and nothing else.
class SilentHost final : public Responder {
public:
    VstIntPtr respond(const HostCall& call) override
    {
        return call.opcode == audioMasterVersion ? PluginInstance::kHostVersion : 0;
    }
};

// One plug-in with its editor in a window of its own at a place on the screen.
struct HostedPlugIn {
    HostedPlugIn(PluginEditorCase editorCase, ViewPoint at) : c(std::move(editorCase)), place(at) {}

    PluginEditorCase c;
    ViewPoint place;
    SilentHost host;
    PluginInstance plugin{host};
    // Goes before the plug-in: the editor closes first.
    std::unique_ptr<X11EditorHostWindow> window;

    ViewRect onScreen() const { return {place.x, place.y, place.x + c.width, place.y + c.height}; }
};

class X11EditorsInOneProcess : public ::testing::Test {
protected:
    void startDisplay()
    {
        const WineDisplayTools tools;
        if (tools.xvfb.empty() || tools.xdotool.empty() || tools.import.empty())
            GTEST_SKIP() << "missing on this machine: Xvfb, xdotool or import (see scripts/install-packages.sh)";
        display_ = std::make_unique<VirtualDisplay>(tools.xvfb);
        ASSERT_FALSE(display_->failed()) << "Xvfb: " << display_->error();
        setenv("DISPLAY", display_->name().c_str(), 1);
    }

    void TearDown() override
    {
        for (auto& hosted : plugIns_) {
            hosted->window.reset();
            hosted->plugin.close();
        }
        unsetenv("DISPLAY");
    }

    bool open(PluginEditorCase c, ViewPoint at)
    {
        auto hosted = std::make_unique<HostedPlugIn>(std::move(c), at);
        const fs::path library = fs::path(PLUGIN_FOLDER) / fs::path(hosted->c.library).replace_extension(".so");
        if (!hosted->plugin.load(library.string()) || !hosted->plugin.start(hosted->plugin.entryPoint("main")))
            return false;
        hosted->plugin.dispatch(effOpen);
        hosted->window = std::make_unique<X11EditorHostWindow>();
        if (!hosted->window->open(hosted->plugin.effect(), "gui-editor-host", at))
            return false;
        plugIns_.push_back(std::move(hosted));
        return true;
    }

    PpmImage capture(const ViewRect& r) const
    {
        const std::string crop = std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
                                 std::to_string(r.left) + "+" + std::to_string(r.top);
        const ChildResult result =
            display_->run({"import", "-silent", "-window", "root", "-crop", crop, "+repage", "-depth", "8", "ppm:-"});
        return result.exitStatus == 0 ? PpmImage::parse(result.output) : PpmImage{};
    }

    // Idles every open editor, as the host's timer does, until done holds; false at the
    // timeout.
    bool idleUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + kSettleTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            for (auto& hosted : plugIns_) {
                if (hosted->window)
                    hosted->window->idle();
            }
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    bool showsTheRastersPicture(const HostedPlugIn& hosted)
    {
        const PpmImage image = capture(hosted.onScreen());
        const auto raster = std::string(GOLDEN_FOLDER) + "/" + hosted.c.rasterPicture + ".png";
        const std::optional<Canvas> picture = readPng(raster);
        return picture && !image.empty() &&
               compareOutsideText(image, fromCanvas(*picture), hosted.c.texts).outside == 0;
    }

    // A click in an editor at its first gesture's place (a click on a button in every
    // case): true once that place's picture changed.
    bool clickChangesPicture(HostedPlugIn& hosted)
    {
        const ViewPoint p = hosted.c.gestures.front().press;
        const ViewRect around{hosted.place.x + p.x - 4, hosted.place.y + p.y - 4, hosted.place.x + p.x + 5,
                              hosted.place.y + p.y + 5};
        const PpmImage before = capture(around);
        display_->run({"xdotool", "mousemove", "--sync", std::to_string(hosted.place.x + p.x),
                       std::to_string(hosted.place.y + p.y), "click", "1"});
        return idleUntil([&] {
            const PpmImage now = capture(around);
            return !now.empty() && differingPixels(now, before, {0, 0, now.width, now.height}) > 0;
        });
    }

    std::unique_ptr<VirtualDisplay> display_;
    std::vector<std::unique_ptr<HostedPlugIn>> plugIns_;
};

TEST_F(X11EditorsInOneProcess, DrawAndTakeClicksEachInItsOwnWindow)
{
    startDisplay();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(open(tremoloEditorCase(), {0, 0}));
    ASSERT_TRUE(open(tremoloEditorCase(), {310, 0}));
    ASSERT_TRUE(open(varispeedEditorCase(), {620, 0}));
    ASSERT_TRUE(open(stepDelayEditorCase(), {0, 260}));
    ASSERT_TRUE(idleUntil([&] {
        for (const auto& hosted : plugIns_) {
            if (!showsTheRastersPicture(*hosted))
                return false;
        }
        return true;
    })) << "not every editor shows the raster's picture";

    // The second vorTrem goes; the others still take their clicks.
    plugIns_[1]->window.reset();
    EXPECT_TRUE(clickChangesPicture(*plugIns_[0])) << "vorTrem";
    EXPECT_TRUE(clickChangesPicture(*plugIns_[2])) << "Wibbo";
    EXPECT_TRUE(clickChangesPicture(*plugIns_[3])) << "KZM";
    // Only the editor clicked changed its effect: Wibbo's direction button turned it
    // backwards, and the first vorTrem's sawtooth button set its wave.
    EXPECT_EQ(plugIns_[2]->plugin.parameter(kWibboDirection), 0.0f);
    EXPECT_NE(plugIns_[0]->plugin.parameter(kTremoloWave), plugIns_[1]->plugin.parameter(kTremoloWave));
}

TEST_F(X11EditorsInOneProcess, OutliveTheHostDestroyingItsWindowBeforeClosingThem)
{
    startDisplay();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(open(tremoloEditorCase(), {0, 0}));
    ASSERT_TRUE(open(varispeedEditorCase(), {310, 0}));
    ASSERT_TRUE(idleUntil([&] { return showsTheRastersPicture(*plugIns_[1]); }));

    // vorTrem's editor idles once its window is gone, then closes; Wibbo's closes at
    // once, asking the server to destroy a window that is no more.
    plugIns_[0]->window->destroyWindowFirst();
    plugIns_[0]->window->idle();
    plugIns_[0]->window.reset();
    plugIns_[1]->window->destroyWindowFirst();
    plugIns_[1]->window.reset();
    // The effects work on.
    for (auto& hosted : plugIns_) {
        const float value = hosted->plugin.parameter(0);
        hosted->plugin.setParameter(0, 0.5f);
        EXPECT_EQ(hosted->plugin.parameter(0), 0.5f);
        hosted->plugin.setParameter(0, value);
    }
    // And the editor opens again in a new window, as it was.
    plugIns_[1]->window = std::make_unique<X11EditorHostWindow>();
    ASSERT_TRUE(plugIns_[1]->window->open(plugIns_[1]->plugin.effect(), "gui-editor-host", {310, 0}));
    EXPECT_TRUE(idleUntil([&] { return showsTheRastersPicture(*plugIns_[1]); }));
}

}  // namespace
