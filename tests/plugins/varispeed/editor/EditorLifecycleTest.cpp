// Opening and closing the varispeed editor: its bitmaps are loaded and released when it
// says, and a thousand openings leave no window, view or bitmap behind.
#include "VarispeedEditorFixture.h"

#include <vector>

namespace {

using EditorLifecycle = VarispeedEditorFixture;

TEST_F(EditorLifecycle, OnlyTheBackgroundLivesWhileClosed)
{
    EXPECT_EQ(bitmaps.alive, 1);
    open();
    EXPECT_EQ(bitmaps.alive, 5);
    editor().closeEditor();
    EXPECT_EQ(bitmaps.alive, 1);
    effect.reset();
    EXPECT_EQ(bitmaps.alive, 0);
}

TEST_F(EditorLifecycle, AThousandOpeningsLeaveNothingBehind)
{
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(editor().openEditor(&hostWindow), 1);
        ASSERT_EQ(platform.windows().size(), 1u) << "opening " << i;
        window()->paint();
        // Every view the frame holds is kept one reference longer than the frame, so
        // that what the frame let go of can be checked.
        EditorFrame* frame = editor().frame();
        ASSERT_EQ(frame->childCount(), kChildCount);
        std::vector<ViewBase*> views;
        for (std::int32_t c = 0; c < frame->childCount(); ++c) {
            views.push_back(frame->childAt(c));
            views.back()->retain();
        }
        editor().closeEditor();
        for (ViewBase* view : views) {
            ASSERT_EQ(view->refCount(), 1) << "opening " << i;
            view->release();
        }
        ASSERT_TRUE(platform.windows().empty()) << "opening " << i;
        ASSERT_EQ(bitmaps.alive, 1) << "opening " << i;
    }
}

TEST_F(EditorLifecycle, OpeningAgainWithoutClosingReplacesTheFrame)
{
    open();
    open();
    EXPECT_EQ(platform.windows().size(), 1u);
    EXPECT_EQ(bitmaps.alive, 5);
    editor().closeEditor();
    EXPECT_EQ(bitmaps.alive, 1);
}

TEST_F(EditorLifecycle, ClosingTwiceIsHarmless)
{
    open();
    editor().closeEditor();
    editor().closeEditor();
    EXPECT_EQ(editor().frame(), nullptr);
    EXPECT_EQ(bitmaps.alive, 1);
}

TEST_F(EditorLifecycle, TheEffectClosesAnOpenEditorWhenItGoes)
{
    open();
    effect.reset();
    EXPECT_TRUE(platform.windows().empty());
    EXPECT_EQ(bitmaps.alive, 0);
}

}  // namespace
