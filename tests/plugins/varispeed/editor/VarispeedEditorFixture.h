// What the varispeed editor tests share: the headless window system over raster
// surfaces, a bitmap loader that counts the bitmaps alive, a varispeed effect whose host
// calls are written down, and the editor's controls by their place in the frame.
#pragma once

#include "VarispeedEditor.h"
#include "VarispeedEffect.h"

#include "gui/ButtonState.h"
#include "gui/EditorFrame.h"
#include "gui/GuiPlatform.h"
#include "gui/TextEntryField.h"
#include "host/EffectCore.h"
#include "host/HostOpcodes.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/raster/RasterRoutines.h"
#include "platform/raster/RasterSurface.h"
#include "support/CountedBitmaps.h"
#include "support/RecordingHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The order in which the editor adds its controls to the frame.
enum EditorChild : std::int32_t {
    kCoarseChild,
    kFineChild,
    kDepthChild,
    kLevelChild,
    kDirectionChild,
    kInterpolationChild,
    kFrequencyChild,
    kAboutChild,
    kChildCount,
};

class VarispeedEditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RecordingHost::log.clear();
        RasterRoutines::setTransparentBlit(true);
        setGuiPlatform(&platform);
        effect.reset(new VarispeedEffect(&RecordingHost::callback));
    }
    void TearDown() override
    {
        effect.reset();
        setGuiPlatform(nullptr);
    }

    VarispeedEditor& editor() const { return *static_cast<VarispeedEditor*>(effect->editorObject()); }
    // Opened on a pretend host window and painted once; the host log starts afresh.
    void open()
    {
        ASSERT_EQ(editor().openEditor(&hostWindow), 1);
        ASSERT_NE(window(), nullptr);
        window()->paint();
        RecordingHost::log.clear();
    }
    void idle() { editor().idleTick(); }
    HeadlessWindow* window() const { return platform.lastWindow(); }
    const Canvas& picture() const { return static_cast<RasterSurface&>(window()->pixels()).canvas(); }

    template <typename Control>
    Control* child(EditorChild place) const
    {
        return dynamic_cast<Control*>(editor().frame()->childAt(place));
    }
    TextEntryField& field() const { return *child<TextEntryField>(kFrequencyChild); }
    std::string fieldText() const { return field().text(); }

    // A left click in the middle of the rectangle, the button up again at once.
    void click(const ViewRect& at)
    {
        platform.script({});
        window()->press({(at.left + at.right) / 2, (at.top + at.bottom) / 2}, LeftButton);
    }
    // A press on a fader at window height y that the user lets go of where it is.
    void pressFader(const ViewRect& fader, std::int32_t y)
    {
        const ViewPoint at{(fader.left + fader.right) / 2, y};
        const ViewPoint onScreen{window()->screenOrigin().x + at.x, window()->screenOrigin().y + at.y};
        platform.script({{LeftButton, onScreen}, {LeftButton, onScreen}, {LeftButton, onScreen}, {0, onScreen}});
        window()->press(at, LeftButton);
    }
    // Opens the frequency field, types the text over its selected text and presses Return.
    void type(const std::string& text)
    {
        click(VarispeedEditor::kFrequencyBounds);
        ASSERT_NE(window()->editBox(), nullptr);
        window()->editBox()->type(text);
        window()->editBox()->pressReturn();
    }

    BitmapCounts bitmaps;
    HeadlessPlatform platform{[](std::int32_t width, std::int32_t height) {
                                  return std::make_unique<RasterSurface>(Canvas::blank(width, height));
                              },
                              [this](std::int32_t id) { return loadCountedBitmap(id, bitmaps); }};
    int hostWindow = 0;
    std::unique_ptr<VarispeedEffect, EffectDeleter> effect;
};
