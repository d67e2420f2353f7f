// What the editor holds while open and closed: opening and closing it many times leaves
// no window, no control and no bitmap behind, and the effect takes the rest with it.
#include "ModEditorFixture.h"

namespace {

using ModEditorLifetime = ModEditorTest;

// Every control of the open frame, retained so that closing cannot delete it unseen.
std::vector<ViewBase*> holdControls(EditorFrame& frame)
{
    std::vector<ViewBase*> held;
    for (std::int32_t i = 0; i < frame.childCount(); ++i) {
        frame.childAt(i)->retain();
        held.push_back(frame.childAt(i));
    }
    return held;
}

TEST_P(ModEditorLifetime, AThousandOpeningsLeaveNothingBehind)
{
    EXPECT_EQ(bitmaps.alive, 1) << "the background, loaded by the constructor";
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(editor().openEditor(&hostWindow), 1);
        ASSERT_EQ(platform.windows().size(), 1u);
        ASSERT_EQ(bitmaps.alive, 5);
        window()->paint();
        const std::vector<ViewBase*> controls = holdControls(*editor().frame());
        ASSERT_EQ(controls.size(), static_cast<std::size_t>(kModControlCount));

        editor().closeEditor();
        ASSERT_EQ(editor().frame(), nullptr);
        ASSERT_TRUE(platform.windows().empty());
        for (ViewBase* view : controls) {
            ASSERT_EQ(view->refCount(), 1) << "the frame let go of every control";
            view->release();
        }
        ASSERT_EQ(bitmaps.alive, 2) << "the background and the about picture stay";
    }
    effect.reset();
    EXPECT_EQ(bitmaps.alive, 0);
}

TEST_P(ModEditorLifetime, OpeningAgainWithoutClosingKeepsOneFrame)
{
    open();
    open();
    EXPECT_EQ(platform.windows().size(), 1u);
    EXPECT_EQ(bitmaps.alive, 5);
    EXPECT_EQ(editor().frame()->childCount(), kModControlCount);
}

TEST_P(ModEditorLifetime, AnEffectClosedWithItsEditorOpenTakesEverything)
{
    open();
    effect.reset();
    EXPECT_TRUE(platform.windows().empty());
    EXPECT_EQ(bitmaps.alive, 0);
}

TEST_P(ModEditorLifetime, WithoutAHostWindowTheEditorWorksOnItsValues)
{
    ASSERT_EQ(editor().openEditor(nullptr), 1);
    EXPECT_TRUE(platform.windows().empty());
    effect->setParameterValue(kDepth, 0.4f);
    idle();
    EXPECT_FLOAT_EQ(control(kDepthFader)->currentValue(), 0.4f);
}

INSTANTIATE_TEST_SUITE_P(PlugIns, ModEditorLifetime, ::testing::Values(kTremoloCase, kPannerCase),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
