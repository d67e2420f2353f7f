// Opening and closing the step-delay editor, however often, leaves no window, view or
// bitmap behind: each opening loads the six control skins, each closing releases them,
// and the background lives as long as the editor.
#include "KzmEditorFixture.h"

namespace {

class EditorLifetime : public KzmEditorFixture {
protected:
    // Holds a reference to every view of the frame, closes the editor, and answers how
    // many views the frame did not release exactly once.
    int viewsKeptAfterClosing()
    {
        std::vector<ViewBase*> views;
        const EditorFrame& frame = *editor().frame();
        for (std::int32_t i = 0; i < frame.childCount(); ++i) {
            views.push_back(frame.childAt(i));
            views.back()->retain();
        }
        close();
        int kept = 0;
        for (ViewBase* view : views) {
            kept += view->refCount() != 1;
            view->release();
        }
        return kept;
    }
};

TEST_F(EditorLifetime, OnlyTheBackgroundIsLoadedBeforeOpening)
{
    EXPECT_EQ(bitmaps.loaded, 1);
    EXPECT_EQ(bitmaps.alive, 1);
    EXPECT_TRUE(platform.windows().empty());
}

TEST_F(EditorLifetime, AThousandOpeningsLeaveNothingBehind)
{
    for (int round = 0; round < 1000; ++round) {
        ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, &hostWindow), 1);
        ASSERT_EQ(platform.windows().size(), 1u) << "round " << round;
        ASSERT_EQ(bitmaps.alive, 7) << "round " << round;
        ASSERT_EQ(editor().frame()->childCount(), 35) << "round " << round;
        if (round % 100 == 0)
            window()->paint();
        ASSERT_EQ(viewsKeptAfterClosing(), 0) << "round " << round;
        ASSERT_TRUE(platform.windows().empty()) << "round " << round;
        ASSERT_EQ(bitmaps.alive, 1) << "round " << round;
    }
    EXPECT_EQ(bitmaps.loaded, 1 + 6 * 1000);
}

TEST_F(EditorLifetime, OpeningTwiceWithoutClosingKeepsOneWindow)
{
    open();
    open();
    EXPECT_EQ(platform.windows().size(), 1u);
    EXPECT_EQ(bitmaps.alive, 7);
    close();
    EXPECT_TRUE(platform.windows().empty());
    EXPECT_EQ(bitmaps.alive, 1);
}

TEST_F(EditorLifetime, ClosingTheEffectWithTheEditorOpenReleasesEverything)
{
    open();
    host.close();
    EXPECT_TRUE(platform.windows().empty());
    EXPECT_EQ(bitmaps.alive, 0);
    EXPECT_EQ(platform.threadInits(), 0);
}

// An effect given another editor (as tests that listen to its notices do) owns only the
// new one: the old is closed and deleted with its window and bitmaps.
TEST_F(EditorLifetime, AnEditorReplacedByAnotherLeavesNothingBehind)
{
    open();
    auto* effect = static_cast<EffectExtended*>(static_cast<EffectCore*>(host.effect()->object));
    effect->installEditor(new HostEditor(effect));
    EXPECT_TRUE(platform.windows().empty());
    EXPECT_EQ(bitmaps.alive, 0);
    EXPECT_EQ(platform.threadInits(), 0);
}

}  // namespace
