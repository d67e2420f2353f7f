// What the modulation editor tests share: a tremolo or an auto-pan linked in, its editor
// opened on the headless window system and drawn by the software raster, the host calls
// the editor causes written down, and the bitmaps alive counted.
#pragma once

#include "ColouredFader.h"
#include "FrequencyDisplay.h"
#include "ModEditor.h"
#include "ModulationParameters.h"
#include "PannerEffect.h"
#include "TremoloEffect.h"

#include "gui/ButtonState.h"
#include "gui/EditorFrame.h"
#include "gui/GuiPlatform.h"
#include "gui/SplashArea.h"
#include "gui/ToggleButton.h"
#include "host/EffectExtended.h"
#include "host/HostOpcodes.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/raster/RasterSurface.h"
#include "support/CountedBitmaps.h"
#include "support/RecordingHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The controls in the order the editor adds them to its frame.
enum ModControl : std::int32_t {
    kFrequencyFader,
    kFrequencyDisplay,
    kSineButton,
    kSawtoothButton,
    kSquareButton,
    kSampleAndHoldButton,
    kHostSyncButton,
    kDepthFader,
    kLevelFader,
    kAboutSplash,
    kModControlCount,
};

struct EditorCase {
    const char* name;
    bool panner;
    // The test program carries both plug-ins' pictures: the auto-pan's under 1000 + ID.
    std::int32_t bitmapIdOffset;
    ModEditorColours colours;
};

inline void PrintTo(const EditorCase& c, std::ostream* os)
{
    *os << c.name;
}

inline const EditorCase kTremoloCase{"vorTrem", false, 0, kTremoloEditorColours};
inline const EditorCase kPannerCase{"vorPan", true, 1000, kPannerEditorColours};

class ModEditorTest : public ::testing::TestWithParam<EditorCase> {
protected:
    void SetUp() override
    {
        RecordingHost::log.clear();
        setGuiPlatform(&platform);
        if (GetParam().panner)
            effect.reset(new PannerEffect(&RecordingHost::callback));
        else
            effect.reset(new TremoloEffect(&RecordingHost::callback));
    }
    void TearDown() override
    {
        effect.reset();
        setGuiPlatform(nullptr);
    }

    ModEditor& editor() const { return *static_cast<ModEditor*>(effect->editorObject()); }
    // Opens the editor on a pretend host window and paints it; the host log starts afresh.
    void open()
    {
        ASSERT_EQ(editor().openEditor(&hostWindow), 1);
        window()->paint();
        RecordingHost::log.clear();
    }
    void idle() { editor().idleTick(); }
    HeadlessWindow* window() const { return platform.lastWindow(); }
    const Canvas& picture() const { return static_cast<RasterSurface&>(window()->pixels()).canvas(); }

    ControlBase* control(ModControl which) const
    {
        return static_cast<ControlBase*>(editor().frame()->childAt(which));
    }
    ColouredFader* fader(ModControl which) const { return dynamic_cast<ColouredFader*>(control(which)); }
    FrequencyDisplay* display() const { return dynamic_cast<FrequencyDisplay*>(control(kFrequencyDisplay)); }
    std::string displayText() const
    {
        char text[ValueReadout::kTextBytes];
        display()->valueText(text);
        return text;
    }
    std::vector<float> waveButtonValues() const
    {
        std::vector<float> values;
        for (ModControl b : {kSineButton, kSawtoothButton, kSquareButton, kSampleAndHoldButton})
            values.push_back(control(b)->currentValue());
        return values;
    }

    // A left click in the middle of a control that reads the buttons once.
    void click(ModControl which)
    {
        const ViewRect& r = control(which)->bounds();
        clickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    void clickAt(ViewPoint at)
    {
        platform.script({});
        window()->press(at, LeftButton);
        platform.setButtons(0);
    }
    // A press on a fader held for one pass of its drag loop, then let go: the frame,
    // the fader and the loop read the button down, the next read finds it up.
    void pressFader(ViewPoint at)
    {
        const ViewPoint screen{window()->screenOrigin().x + at.x, window()->screenOrigin().y + at.y};
        platform.script({{LeftButton, screen}, {LeftButton, screen}, {LeftButton, screen}, {0, screen}});
        window()->press(at, LeftButton);
    }

    BitmapCounts bitmaps;
    HeadlessPlatform platform{[](std::int32_t width, std::int32_t height) {
                                  return std::make_unique<RasterSurface>(Canvas::blank(width, height));
                              },
                              [this](std::int32_t id) {
                                  return loadCountedBitmap(id + GetParam().bitmapIdOffset, bitmaps);
                              }};
    int hostWindow = 0;
    std::unique_ptr<EffectExtended, EffectDeleter> effect;
};
