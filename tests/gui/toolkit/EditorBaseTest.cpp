// The editor base: its rectangle, the idle pass, the rate-limited idle of drag loops and
// the guard against the host idling it from inside its own idle request.
#include "GuiFixture.h"

#include "gui/ControlBase.h"

namespace {

class CountingControl final : public ControlBase {
public:
    explicit CountingControl(const ViewRect& bounds) : ControlBase(bounds, nullptr, 0, nullptr) {}
    void paint(PaintContext*) override
    {
        ++paints;
        markDirty(false);
    }
    int paints = 0;
};

using EditorBaseTest = GuiFixture;

TEST_F(EditorBaseTest, TheRectangleIsKnownBeforeOpening)
{
    effect.reset(new GuiTestEffect());
    auto* bare = new BareEditor(effect.get(), 320, 240);
    ERect* rect = nullptr;
    EXPECT_EQ(bare->editorRect(&rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 240);
    EXPECT_EQ(rect->right, 320);
    EXPECT_NE(effect->record()->flags & effFlagsHasEditor, 0);
}

TEST_F(EditorBaseTest, ParameterChangesReachTheEditorAtIdleOnly)
{
    openEditor();
    editor->idleTick();
    editor->changes.clear();
    effect->setParameterValue(1, 0.25f);
    effect->setParameterValue(3, 0.5f);
    effect->setParameterValue(1, 0.75f);
    EXPECT_TRUE(editor->changes.empty());
    editor->idleTick();
    EXPECT_EQ(editor->changes, (std::vector<std::pair<std::int32_t, float>>{{1, 0.75f}, {3, 0.5f}}));
}

TEST_F(EditorBaseTest, DragIdleRunsAboutEveryFiftyMilliseconds)
{
    openEditor();
    auto* control = new CountingControl({0, 0, 10, 10});
    frame().addChild(control);
    control->paint(nullptr);

    editor->serviceIdle();  // the first pass after a quiet period runs at once
    EXPECT_EQ(platform.sleeps(), 0u);
    const std::size_t idles = RecordingHost::opcodes().size();
    ASSERT_GE(idles, 1u);
    EXPECT_EQ(RecordingHost::calls.back().opcode, audioMasterIdle);

    control->assignValue(0.5f);
    platform.advanceClock(10);
    editor->serviceIdle();
    EXPECT_EQ(platform.sleeps(), 1u) << "a 4 ms sleep";
    EXPECT_EQ(control->paints, 1) << "more than 50 ms remain: no idle pass";
    EXPECT_EQ(RecordingHost::calls.size(), idles);

    // 100 ms after the pass, minus 14 already gone: the pass runs once fewer than 54 remain.
    platform.advanceClock(31);  // 45 ms since the pass: 55 remain, 51 after the sleep
    editor->serviceIdle();
    EXPECT_EQ(control->paints, 1);
    platform.advanceClock(1);   // 50 since the pass (4 slept): 50 remain, 46 after the sleep
    editor->serviceIdle();
    EXPECT_EQ(control->paints, 2);
    EXPECT_EQ(RecordingHost::calls.back().opcode, audioMasterIdle);
}

TEST_F(EditorBaseTest, AHostIdlingTheEditorFromItsIdleRequestGetsNoNestedPass)
{
    openEditor();
    auto* control = new CountingControl({0, 0, 10, 10});
    frame().addChild(control);
    static BareEditor* inside = nullptr;
    static bool sawGuard = false;
    inside = editor;
    sawGuard = false;
    RecordingHost::onIdle = [] {
        sawGuard = inside->inIdle();
        inside->idleTick();
    };
    control->assignValue(0.5f);
    editor->serviceIdle();
    EXPECT_TRUE(sawGuard);
    EXPECT_EQ(control->paints, 1) << "painted by the pass, not again from inside the host's idle";
}

TEST_F(EditorBaseTest, OpeningTwiceLeavesOneFrameAndWindow)
{
    openEditor();
    editor->openEditor(&hostWindow);
    editor->openEditor(&hostWindow);
    EXPECT_EQ(platform.windows().size(), 1u);
    EXPECT_EQ(platform.threadInits(), 2) << "the editor's and one frame's";
    editor->closeEditor();
    editor->closeEditor();
    EXPECT_TRUE(platform.windows().empty());
}

TEST_F(EditorBaseTest, TheDialModeIsSharedByEveryEditor)
{
    openEditor();
    EXPECT_EQ(editor->setDialMode(2), 1);
    EXPECT_EQ(EditorBase::dialMode(), 2);
    editor->setDialMode(0);
}

}  // namespace
