// The editor frame: where presses, keys, wheel turns and drops go, what idle repaints,
// and how its children and window live and go.
#include "GuiFixture.h"

#include "gui/ControlBase.h"
#include "gui/SkinBitmap.h"

namespace {

// A control that writes down what reaches it.
class ProbeView final : public ControlBase {
public:
    // Each callback appends "name event" to the shared list, so a test sees which views were
    // reached and in what order. The list is held by reference and must outlive the view, since
    // even the destructor writes to it. keyAnswer is what handleKeyPress returns, and the default
    // -1 is the unhandled answer.
    ProbeView(std::string name, const ViewRect& bounds, std::vector<std::string>& events,
              std::int32_t keyAnswer = -1)
        : ControlBase(bounds, nullptr, 0, nullptr), name_(std::move(name)), events_(events), keyAnswer_(keyAnswer)
    {
    }
    ~ProbeView() override { events_.push_back(name_ + " destroyed"); }
    void paint(PaintContext*) override
    {
        events_.push_back(name_ + " paint");
        // Clearing the dirty mark after painting is what lets a second idle tick find nothing to
        // redraw, as the idle repaint test checks.
        markDirty(false);
    }
    void handlePress(PaintContext* context, ViewPoint point) override
    {
        // A press delivered without a paint context is tagged, so the expected strings also prove
        // that the frame supplied one.
        events_.push_back(name_ + " press " + std::to_string(point.x) + "," + std::to_string(point.y) +
                          (context ? "" : " without context"));
    }
    std::int32_t handleKeyPress(VstKeyCode*) override
    {
        events_.push_back(name_ + " key");
        return keyAnswer_;
    }
    bool handleWheel(PaintContext*, ViewPoint point, float distance) override
    {
        events_.push_back(name_ + " wheel " + std::to_string(point.x) + "," + std::to_string(point.y) + " " +
                          std::to_string(static_cast<int>(distance)));
        return true;
    }
    void focusLost(PaintContext*) override { events_.push_back(name_ + " focus lost"); }
    bool onAdded(ViewBase*) override
    {
        events_.push_back(name_ + " added");
        return true;
    }
    bool onRemoved(ViewBase*) override
    {
        events_.push_back(name_ + " removed");
        return true;
    }

private:
    std::string name_;
    std::vector<std::string>& events_;
    std::int32_t keyAnswer_;
};

// Every test starts with a 200 x 150 editor already open and painted once.
class Frame : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        openEditor();
    }
    // The frame takes the new view; closing the editor removes and releases it, as the teardown
    // test shows, so tests never delete views themselves.
    ProbeView* add(const std::string& name, const ViewRect& bounds, std::int32_t keyAnswer = -1)
    {
        auto* view = new ProbeView(name, bounds, events, keyAnswer);
        frame().addChild(view);
        return view;
    }
    void press(ViewPoint point, int buttons = LeftButton)
    {
        // Emptying the list first means each check sees only what this one press caused.
        events.clear();
        window()->press(point, buttons);
    }
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(Frame, APressGoesToTheTopmostClickableViewUnderIt)
{
    add("low", {0, 0, 100, 100});
    add("high", {50, 50, 150, 150});
    ProbeView* off = add("off", {60, 60, 70, 70});
    off->setClickable(false);
    // The view off lies on top of high but is not clickable, so the press at 65,65 passes through
    // it to high. The point 199,149 is inside the frame but outside every child, so nothing is
    // reached.
    press({65, 65});
    EXPECT_EQ(events, Events{"high press 65,65"});
    press({20, 20});
    EXPECT_EQ(events, Events{"low press 20,20"});
    press({199, 149});
    EXPECT_TRUE(events.empty());
}

TEST_F(Frame, AModalChildTakesEveryPressInsideItAndNothingElse)
{
    add("under", {0, 0, 200, 150});
    ProbeView* modal = add("modal", {20, 20, 40, 40});
    // A second modal child is refused while one is set. The press at 100,100 is outside the modal
    // view, so even "under", which covers it, gets nothing.
    ASSERT_TRUE(frame().setModalChild(modal));
    EXPECT_FALSE(frame().setModalChild(add("second", {0, 0, 1, 1})));
    press({100, 100});
    EXPECT_TRUE(events.empty());
    press({30, 30});
    EXPECT_EQ(events, Events{"modal press 30,30"});
}

TEST_F(Frame, KeysGoFocusThenModalThenTopDownUntilAnswered)
{
    ProbeView* first = add("first", {0, 0, 10, 10}, 7);
    add("second", {0, 0, 10, 10});
    ProbeView* focus = add("focus", {0, 0, 10, 10});
    VstKeyCode key{0, 12, 0};
    frame().setFocusChild(focus);
    events.clear();
    // The focus view is asked first, then the modal child (none here), then the children from the
    // last added down. Focus appears twice because it is also the topmost child, and the search
    // stops at first, whose 7 is returned.
    EXPECT_EQ(frame().handleKeyPress(&key), 7);
    EXPECT_EQ(events, (Events{"focus key", "focus key", "second key", "first key"}));
    first->setClickable(false);
}

TEST_F(Frame, AKeyNoViewAnswersIsUnhandled)
{
    add("only", {0, 0, 10, 10});
    VstKeyCode key{0, 12, 0};
    // With no view answering, both press and release come back as -1; after closeEditor there is
    // no frame and the answer stays -1.
    EXPECT_EQ(editor->handleKeyPress(&key), -1);
    EXPECT_EQ(editor->handleKeyRelease(&key), -1);
    editor->closeEditor();
    EXPECT_EQ(editor->handleKeyPress(&key), -1);
}

TEST_F(Frame, APressTakesTheFocusAwayFirst)
{
    ProbeView* focus = add("focus", {0, 0, 10, 10});
    frame().setFocusChild(focus);
    press({100, 100});
    // The press at 100,100 hits no child, yet the old focus view is told it lost focus and the
    // focus is cleared.
    EXPECT_EQ(events, Events{"focus focus lost"});
    EXPECT_EQ(frame().focusChild(), nullptr);
}

TEST_F(Frame, TheWheelGoesToTheViewUnderThePointerWithThePointer)
{
    add("a", {0, 0, 50, 50});
    add("b", {100, 100, 150, 150});
    // The pointer is in screen coordinates with the window origin at 100,50, so 220,160 becomes
    // 120,110 inside b, and the distance reaches the view as the integer 3. The second pointer
    // maps to 190,10, over no child, so the wheel is unhandled.
    platform.setPointer({100 + 120, 50 + 110});
    events.clear();
    EXPECT_TRUE(editor->handleWheel(3.0f));
    EXPECT_EQ(events, Events{"b wheel 120,110 3"});
    platform.setPointer({100 + 190, 50 + 10});
    EXPECT_FALSE(editor->handleWheel(1.0f));
}

TEST_F(Frame, DropsChangeNothing)
{
    add("a", {0, 0, 200, 150});
    ASSERT_TRUE(window()->dropsEnabled());
    events.clear();
    // Drops are enabled on the window, but neither a file path nor text is accepted, and no view
    // hears of them.
    EXPECT_FALSE(window()->drop({"/tmp/x.wav"}, 1, 0, {10, 10}));
    EXPECT_FALSE(window()->drop({"text"}, 5, 1, {10, 10}));
    EXPECT_TRUE(events.empty());
}

TEST_F(Frame, IdleRepaintsWaitForTheFirstPaintMessage)
{
    // Reopening without the fixture's paint call leaves the new window unpainted, so the first
    // idle tick must draw nothing.
    editor->closeEditor();
    editor->openEditor(&hostWindow);
    ProbeView* view = add("v", {0, 0, 10, 10});
    events.clear();
    editor->idleTick();
    EXPECT_TRUE(events.empty()) << "no paint message yet";
    window()->paint({0, 0, 20, 20});
    EXPECT_EQ(events, Events{"v paint"});
    events.clear();
    // A new value marks the view dirty, so the next tick repaints it; the view's paint clears the
    // mark, so the tick after that draws nothing.
    view->assignValue(0.5f);
    editor->idleTick();
    EXPECT_EQ(events, Events{"v paint"});
    events.clear();
    editor->idleTick();
    EXPECT_TRUE(events.empty()) << "nothing changed";
}

TEST_F(Frame, APaintMessageRedrawsOnlyWhatItsRectangleTouches)
{
    SkinBitmap* backdrop = new SkinBitmap(kBackground);
    frame().setBackdrop(backdrop);
    // The test drops its own reference once the frame has the backdrop.
    backdrop->release();
    add("left", {0, 0, 50, 50});
    add("right", {100, 0, 150, 50});
    events.clear();
    log.clear();
    // The rectangle 10,10,40,40 touches left but not right, and the backdrop is copied from the
    // same 10,10 offset into that rectangle only.
    window()->paint({10, 10, 40, 40});
    EXPECT_EQ(events, Events{"left paint"});
    EXPECT_EQ(linesWith("blit bitmap128"), std::vector<std::string>{"window: blit bitmap128 10,10 -> 10,10,40,40"});
}

TEST_F(Frame, WithAModalChildIdleRefreshesOnlyIt)
{
    ProbeView* other = add("other", {0, 0, 10, 10});
    ProbeView* modal = add("modal", {20, 20, 40, 40});
    frame().setModalChild(modal);
    // Both views change, but with a modal child set, only the modal view is repainted on idle.
    other->assignValue(0.3f);
    modal->markDirty(true);
    events.clear();
    editor->idleTick();
    EXPECT_EQ(events, Events{"modal paint"});
}

TEST_F(Frame, TeardownRemovesAndReleasesEveryChildOnce)
{
    ProbeView* kept = add("kept", {0, 0, 10, 10});
    // The extra reference leaves kept with a count of 1 after the frame lets go, so it is removed
    // but not destroyed. The view plain had only the frame's reference and is destroyed.
    kept->retain();
    add("plain", {0, 0, 10, 10});
    events.clear();
    editor->closeEditor();
    EXPECT_EQ(events, (Events{"kept removed", "plain removed", "plain destroyed"}));
    EXPECT_EQ(kept->refCount(), 1);
    kept->release();
    EXPECT_EQ(platform.threadInits(), 1) << "the editor's own initialisation remains";
    EXPECT_EQ(platform.liveRoutines(), 0);
    EXPECT_TRUE(platform.windows().empty());
}

TEST_F(Frame, AFrameWhoseWindowTheHostDestroyedStaysQuiet)
{
    ProbeView* view = add("v", {0, 0, 10, 10});
    // Once the host has destroyed the window the frame is no longer open, and idle paints nothing
    // even for a changed view.
    window()->destroyByHost();
    EXPECT_FALSE(frame().isOpen());
    view->assignValue(0.9f);
    events.clear();
    editor->idleTick();
    EXPECT_TRUE(events.empty());
}

TEST_F(Frame, WithoutAParentWindowTheEditorStillWorksOnItsValues)
{
    editor->closeEditor();
    // A null parent gives a frame with no window. Value changes, idle, an immediate paint and
    // enabling drops must all still run, and drops are refused.
    editor->openEditor(nullptr);
    EXPECT_EQ(frame().frameWindow(), nullptr);
    ProbeView* view = add("v", {0, 0, 10, 10});
    view->assignValue(0.5f);
    editor->idleTick();
    frame().paintNow(view);
    EXPECT_FALSE(frame().enableDrops(true));
}

TEST_F(Frame, ParameterGesturesReachTheHost)
{
    frame().beginParameterEdit(2);
    frame().endParameterEdit(2);
    std::vector<std::int32_t> gestures;
    // Each begin or end call is packed as opcode * 100 + index, so the order and the parameter
    // index compare as one list.
    for (const HostCallRecord& call : RecordingHost::calls) {
        if (call.opcode == audioMasterBeginEdit || call.opcode == audioMasterEndEdit)
            gestures.push_back(call.opcode * 100 + call.index);
    }
    EXPECT_EQ(gestures, (std::vector<std::int32_t>{audioMasterBeginEdit * 100 + 2, audioMasterEndEdit * 100 + 2}));
}

}  // namespace
