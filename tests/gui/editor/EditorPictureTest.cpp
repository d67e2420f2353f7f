// The test editor drawn by the software raster through the headless window system,
// compared pixel for pixel with golden pictures: at rest, after the user changed every
// control, with the splash open, and with colour keying done without the system's
// keyed copy (which must not change a pixel).
#include "TestEditor.h"
#include "TestEditorEffect.h"

#include "support/GoldenImage.h"

#include "gui/ButtonState.h"
#include "gui/GuiPlatform.h"
#include "host/EffectCore.h"
#include "host/HostOpcodes.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/raster/EmbeddedBitmaps.h"
#include "platform/raster/RasterRoutines.h"
#include "platform/raster/RasterSurface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Lines the host callback records; SetUp clears it so each test sees only its own calls.
std::vector<std::string> hostLog;

// Answers the version query with 2400 and returns 0 to the rest. Automation, begin and end are
// logged, with std::to_string printing the value to six decimals.
VstIntPtr VST_CALL host(AEffect*, std::int32_t opcode, std::int32_t index, VstIntPtr, void*, float opt)
{
    if (opcode == audioMasterVersion)
        return 2400;
    if (opcode == audioMasterAutomate)
        hostLog.push_back("automate " + std::to_string(index) + " " + std::to_string(opt));
    if (opcode == audioMasterBeginEdit)
        hostLog.push_back("begin " + std::to_string(index));
    if (opcode == audioMasterEndEdit)
        hostLog.push_back("end " + std::to_string(index));
    return 0;
}

class EditorPicture : public ::testing::Test {
protected:
    // Opens the editor on the headless platform and paints once, so every test starts from the
    // rest picture.
    void SetUp() override
    {
        hostLog.clear();
        // Transparent blitting is on by default, and TearDown sets it back so that a test turning
        // it off leaves no trace.
        RasterRoutines::setTransparentBlit(true);
        setGuiPlatform(&platform);
        effect.reset(new TestEditorEffect(&host));
        ERect* rect = nullptr;
        effect->editorObject()->editorRect(&rect);
        ASSERT_NE(rect, nullptr);
        ASSERT_EQ(rect->right, 240) << "the background bitmap is built in";
        // openEditor returns 1 when it opened.
        ASSERT_EQ(effect->editorObject()->openEditor(&parent), 1);
        window()->paint();
    }
    void TearDown() override
    {
        effect.reset();
        // The effect is destroyed first, while its platform is still installed.
        setGuiPlatform(nullptr);
        RasterRoutines::setTransparentBlit(true);
    }

    HeadlessWindow* window() const { return platform.lastWindow(); }
    const Canvas& picture() const { return static_cast<RasterSurface&>(window()->pixels()).canvas(); }
    void idle() { effect->editorObject()->idleTick(); }
    // With an empty script the buttons read as up, so the press ends at once at the rectangle's
    // centre.
    void press(const ViewRect& at, int buttons = LeftButton)
    {
        platform.script({});
        window()->press({(at.left + at.right) / 2, (at.top + at.bottom) / 2}, buttons);
    }

    // Windows draw into blank raster canvases, and bitmap ids load the embedded pictures.
    HeadlessPlatform platform{[](std::int32_t width, std::int32_t height) {
                                  return std::make_unique<RasterSurface>(Canvas::blank(width, height));
                              },
                              [](std::int32_t id) { return loadEmbeddedBitmap(id); }};
    // Only its address serves as the parent window.
    int parent = 0;
    std::unique_ptr<TestEditorEffect, EffectDeleter> effect;
};

TEST_F(EditorPicture, AtRest)
{
    EXPECT_TRUE(matchesGolden(picture(), "test-editor-at-rest"));
}

TEST_F(EditorPicture, KeyedDrawingWithoutTheSystemCopyIsTheSame)
{
    // Keying done without the system's copy must give the same pixels.
    RasterRoutines::setTransparentBlit(false);
    window()->paint();
    EXPECT_TRUE(matchesGolden(picture(), "test-editor-at-rest"));
}

TEST_F(EditorPicture, AfterTheUserChangedEveryControl)
{
    press(TestEditor::kToggleBounds);
    // A jump-to-click press 30 pixels below the fader's top: value 1 - (30 - 3) / 91. The
    // frame, the fader and its drag loop read the buttons; then the button goes up.
    const ViewPoint at{58, TestEditor::kFaderBounds.top + 30};
    // The script gives pointer positions on the screen, while press takes window coordinates.
    const ViewPoint onScreen{window()->screenOrigin().x + at.x, window()->screenOrigin().y + at.y};
    // Three reads with the left button down, then one with it up, which ends the drag.
    platform.script({{LeftButton, onScreen}, {LeftButton, onScreen}, {LeftButton, onScreen}, {0, onScreen}});
    window()->press(at, LeftButton);
    press(TestEditor::kFrequencyBounds);
    ASSERT_NE(window()->editBox(), nullptr);
    window()->editBox()->type("261.6");
    window()->editBox()->pressReturn();
    idle();
    EXPECT_FLOAT_EQ(effect->parameterValue(TestEditorEffect::kToggle), 1.0f);
    // 1 − 27/91 ≈ 0.703297, the value the host log shows for the fader.
    EXPECT_NEAR(effect->parameterValue(TestEditorEffect::kFader), 1.0f - 27.0f / 91.0f, 1e-6);
    // The typed 261.6 is stored as 0.2616.
    EXPECT_NEAR(effect->parameterValue(TestEditorEffect::kFrequency), 0.2616f, 1e-6);
    // The toggle and frequency send one automation each, and the fader's sits between its begin
    // and end.
    EXPECT_EQ(hostLog, (std::vector<std::string>{"automate 0 1.000000", "begin 1", "automate 1 0.703297", "end 1",
                                                 "automate 2 0.261600"}));
    EXPECT_TRUE(matchesGolden(picture(), "test-editor-changed"));
}

TEST_F(EditorPicture, ParameterChangesFromTheHostShowAtTheNextIdle)
{
    // Values set from the host side reach the picture only through the idle tick.
    effect->setParameterValue(TestEditorEffect::kToggle, 1.0f);
    effect->setParameterValue(TestEditorEffect::kFader, 1.0f - 27.0f / 91.0f);
    effect->setParameterValue(TestEditorEffect::kFrequency, 0.2616f);
    idle();
    EXPECT_TRUE(matchesGolden(picture(), "test-editor-changed"));
}

// The state the Windows test under wine drives the editor into, whose screenshot is
// compared with this picture.
TEST_F(EditorPicture, AsDrivenUnderWine)
{
    effect->setParameterValue(TestEditorEffect::kToggle, 1.0f);
    effect->setParameterValue(TestEditorEffect::kFader, 0.5f);
    effect->setParameterValue(TestEditorEffect::kFrequency, 0.2616f);
    idle();
    EXPECT_TRUE(matchesGolden(picture(), "test-editor-driven"));
}

TEST_F(EditorPicture, SplashOpenAndClosed)
{
    // Pressing the spot opens the splash, and pressing the splash closes it, leaving the rest
    // picture.
    press(TestEditor::kSplashSpot);
    EXPECT_TRUE(matchesGolden(picture(), "test-editor-splash"));
    press(TestEditor::kSplashShown);
    EXPECT_TRUE(matchesGolden(picture(), "test-editor-at-rest"));
}

}  // namespace
