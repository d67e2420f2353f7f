// The step-delay effect linked into the test and driven by the test host, its editor
// opened on the headless window system whose windows the software raster draws, with
// the plug-in's bitmaps built into the test.
#pragma once

#include "support/CountedBitmaps.h"
#include "StepDelayEditor.h"
#include "StepDelayEditorLayout.h"
#include "StepDelayEffect.h"
#include "TestHost.h"

#include "gui/ButtonState.h"
#include "gui/ControlBase.h"
#include "gui/EditorFrame.h"
#include "gui/GuiPlatform.h"
#include "host/EffectOpcodes.h"
#include "host/PluginEntry.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/raster/RasterSurface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class KzmEditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        setGuiPlatform(&platform);
        ASSERT_NE(host.startAndResume(44100.0f, 64), nullptr);
    }
    void TearDown() override
    {
        host.close();
        setGuiPlatform(nullptr);
    }

    StepDelayEffect& effect() const
    {
        return *static_cast<StepDelayEffect*>(static_cast<EffectCore*>(host.effect()->object));
    }
    StepDelayEditor& editor() const { return *static_cast<StepDelayEditor*>(effect().editorObject()); }
    // Opens the editor on a pretend host window and paints it; the host log starts afresh.
    void open()
    {
        ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, &hostWindow), 1);
        ASSERT_NE(window(), nullptr);
        window()->paint();
        host.clearCalls();
    }
    void close() { host.dispatch(effEditClose); }
    void idle() { host.dispatch(effEditIdle); }

    HeadlessWindow* window() const { return platform.lastWindow(); }
    const Canvas& picture() const { return static_cast<RasterSurface&>(window()->pixels()).canvas(); }
    std::uint32_t pixelAt(ViewPoint p) const { return picture().row(p.y)[p.x]; }
    static ViewPoint centreOf(const ViewRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    // A click: the button goes down at the point and up again after the press is handled.
    void click(ViewPoint at, int buttons = LeftButton)
    {
        platform.script({});
        window()->press(at, buttons);
        platform.setButtons(0);
    }
    // A drag in window pixels: pressed at from, moved to to, released there.
    void drag(ViewPoint from, ViewPoint to)
    {
        const ViewPoint origin = window()->screenOrigin();
        const ViewPoint start{origin.x + from.x, origin.y + from.y};
        const ViewPoint end{origin.x + to.x, origin.y + to.y};
        platform.script({{LeftButton, start}, {LeftButton, start}, {LeftButton, start}, {LeftButton, end},
                         {LeftButton, end}, {0, end}});
        window()->press(from, LeftButton);
        platform.script({});
        platform.setButtons(0);
    }
    // The automation gestures and values the host heard, as "begin 1", "automate 1 0.5", "end 1".
    std::vector<std::string> automation() const
    {
        std::vector<std::string> lines;
        for (const HostCall& call : host.calls()) {
            if (call.opcode == audioMasterAutomate)
                lines.push_back("automate " + std::to_string(call.index) + " " + std::to_string(call.opt));
            else if (call.opcode == audioMasterBeginEdit)
                lines.push_back("begin " + std::to_string(call.index));
            else if (call.opcode == audioMasterEndEdit)
                lines.push_back("end " + std::to_string(call.index));
        }
        return lines;
    }

    BitmapCounts bitmaps;
    HeadlessPlatform platform{[](std::int32_t width, std::int32_t height) {
                                  return std::make_unique<RasterSurface>(Canvas::blank(width, height));
                              },
                              [this](std::int32_t id) { return loadCountedBitmap(id, bitmaps); }};
    int hostWindow = 0;
    TestHost host{&pluginMain};
};
