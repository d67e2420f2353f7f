// The fader: jump-to-click drags, fine and reset gestures, keys, the wheel, and where the
// handle is drawn. The fader under test is the editors' kind: vertical, value 0 at the
// bottom, travel 78 pixels for a 9-pixel handle.
#include "GuiFixture.h"

#include "gui/ControlListener.h"
#include "gui/SkinBitmap.h"
#include "gui/VerticalFader.h"

namespace {

// Records each value reported and whether a paint context came with it.
class Listener final : public ControlListener {
public:
    void controlChanged(PaintContext* context, ControlBase* control) override
    {
        values.push_back(control->currentValue());
        contexts.push_back(context != nullptr);
    }
    std::vector<float> values;
    std::vector<bool> contexts;
};

class Fader : public GuiFixture {
protected:
    static constexpr ViewRect kBounds{50, 40, 65, 127};  // 15 wide, 87 high: 78 of travel + 9

    void SetUp() override
    {
        GuiFixture::SetUp();
        openEditor();
        SkinBitmap* handle = new SkinBitmap(kHandle);
        SkinBitmap* background = new SkinBitmap(kBackground);
        // Travel runs from the top to 9 rows above the bottom, the handle's height; the background
        // bitmap is drawn from the fader's own origin.
        fader = new VerticalFader(kBounds, &listener, 2, kBounds.top, kBounds.bottom - 9, handle, background,
                                  {kBounds.left, kBounds.top}, FaderOriginBottom);
        handle->release();
        background->release();
        frame().addChild(fader);
        // Clearing here leaves only the test's own host calls for gestures() to read.
        RecordingHost::calls.clear();
    }

    // Screen position of a window point.
    ViewPoint screen(std::int32_t x, std::int32_t y) const { return {100 + x, 50 + y}; }

    // A press at y (window), then the given steps, then the button released.
    void drag(std::int32_t y, int buttons, std::vector<HeadlessPlatform::Step> moves)
    {
        // Two reads before the loop (the frame's and the fader's), then one per pass.
        std::vector<HeadlessPlatform::Step> steps = {{buttons, screen(55, y)}, {buttons, screen(55, y)},
                                                     {buttons, screen(55, y)}};
        steps.insert(steps.end(), moves.begin(), moves.end());
        // A last step with no buttons at the final pointer position ends the drag loop.
        steps.push_back({0, steps.back().pointer});
        platform.script(steps);
        window()->press({55, y}, buttons);
    }

    // Each begin edit becomes tag + 1000 and each end edit its negative, so this fader's tag 2
    // gives 1002 and -1002.
    std::vector<std::int32_t> gestures() const
    {
        std::vector<std::int32_t> list;
        for (const HostCallRecord& call : RecordingHost::calls) {
            if (call.opcode == audioMasterBeginEdit)
                list.push_back(call.index + 1000);
            if (call.opcode == audioMasterEndEdit)
                list.push_back(-(call.index + 1000));
        }
        return list;
    }

    Listener listener;
    VerticalFader* fader = nullptr;
};

TEST_F(Fader, JumpToClickPutsTheHandleCentreUnderThePointer)
{
    // The expected values fit a handle top 3 rows above the press: offset 4 puts it at row 1,
    // value 1 - 1/78; offset 0 clamps to 1; 81 gives row 78, value 0; 42 gives row 39, value 0.5.
    const std::pair<std::int32_t, float> cases[] = {
        {kBounds.top + 4, 1.0f - 1.0f / 78.0f}, {kBounds.top, 1.0f}, {kBounds.top + 81, 0.0f}, {kBounds.top + 42, 0.5f}};
    for (const auto& [y, expected] : cases) {
        fader->assignValue(0.3f);
        drag(y, LeftButton, {});
        EXPECT_FLOAT_EQ(fader->currentValue(), expected) << "press at " << y - kBounds.top;
    }
    // Each of the four drags opens and closes exactly one gesture.
    EXPECT_EQ(gestures(), (std::vector<std::int32_t>{1002, -1002, 1002, -1002, 1002, -1002, 1002, -1002}));
    EXPECT_EQ(frame().focusChild(), fader);
}

TEST_F(Fader, HalfWayDrawsTheHandle39PixelsDown)
{
    fader->assignValue(0.5f);
    // The rectangle is in the fader's own coordinates: 0.5 of 78 is 39 rows down, with the 9-row
    // handle below that.
    EXPECT_EQ(fader->handleRect(), (ViewRect{0, 39, 15, 48}));
    fader->assignValue(1.0f);
    EXPECT_EQ(fader->handleRect(), (ViewRect{0, 0, 15, 9}));
    fader->assignValue(0.0f);
    EXPECT_EQ(fader->handleRect(), (ViewRect{0, 78, 15, 87}));
    log.clear();
    fader->assignValue(0.5f);
    editor->idleTick();
    // One repaint copies the background's part at (50, 40) into a 15x87 buffer, keys the handle
    // onto it at row 39, then copies the buffer to the window at 50,40,65,127.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "window: clip 0,0,200,150", "window: mix copy", "window: bkmode transparent",
                       "window: bkmode transparent", "window: pen solid 1 255/255/255",
                       "window: pen solid 1 255/255/255", "window: bkcolor 0/0/0", "window: brush 0/0/0",
                       "window: textcolor 255/255/255", "memory15x87: blit bitmap128 50,40 -> 0,0,15,87",
                       "memory15x87: keyed bitmap130 0,0 -> 0,39,15,48 key 255/255/255",
                       "window: blit memory15x87 0,0 -> 50,40,65,127"}));
}

TEST_F(Fader, ShiftMovesATenthAsFarFromWhereTheValueWas)
{
    fader->assignValue(0.5f);
    // Shift from the start: the anchor is the value before the press.
    drag(kBounds.top + 42 - 20, LeftButton | ShiftKey, {});
    EXPECT_NEAR(fader->currentValue(), 0.5f + (20.0f / 78.0f) / 10.0f, 1e-6);

    // Shift pressed in mid-drag: the value continues from where it is; released, it jumps.
    fader->assignValue(0.5f);
    const std::int32_t centre = kBounds.top + 42;
    // The drag starts unshifted at the centre, moves shifted to 10 and then 30 rows up, and lets
    // shift go at 30.
    drag(centre, LeftButton,
         {{LeftButton | ShiftKey, screen(55, centre - 10)}, {LeftButton | ShiftKey, screen(55, centre - 30)},
          {LeftButton, screen(55, centre - 30)}});
    // Without shift the value is absolute again: 0.5 + 30/78.
    EXPECT_FLOAT_EQ(listener.values.back(), 0.5f + 30.0f / 78.0f);
    const std::size_t n = listener.values.size();
    ASSERT_GE(n, 3u);
    EXPECT_NEAR(listener.values[n - 2], 0.5f + (10.0f / 78.0f) / 10.0f, 1e-6) << "no jump when shift goes down";
}

TEST_F(Fader, ControlClickResetsWithoutAGesture)
{
    fader->assignValue(0.9f);
    // With an empty script, the control-click resets on the press without entering a drag loop.
    platform.script({});
    window()->press({55, 60}, LeftButton | ControlKey);
    // 0.5 is the reset value before setResetValue is called.
    EXPECT_FLOAT_EQ(fader->currentValue(), 0.5f);
    EXPECT_TRUE(gestures().empty());
    EXPECT_EQ(listener.values, std::vector<float>{0.5f});

    fader->setResetValue(0.25f);
    fader->assignValue(0.9f);
    drag(kBounds.top + 42, LeftButton | ControlKey | ShiftKey, {});
    EXPECT_NE(fader->currentValue(), 0.25f) << "control with shift is a fine drag";
    // The fine drag is a gesture, with one begin and one end.
    EXPECT_EQ(gestures().size(), 2u);
}

TEST_F(Fader, ArrowKeysStepByTheWheelStep)
{
    fader->assignValue(0.5f);
    frame().setFocusChild(fader);
    // From 0.5: two whole steps of 0.1 up, then 0.69 as a tenth step down with modifier 1, then
    // 0.59 as a whole step down; a key the fader leaves alone returns -1 and keeps 0.59.
    const struct {
        unsigned char key, modifier;
        float expected;
    } cases[] = {{12, 0, 0.6f}, {13, 0, 0.7f}, {11, 1, 0.69f}, {14, 0, 0.59f}, {65, 0, 0.59f}};
    for (const auto& c : cases) {
        VstKeyCode key{0, c.key, c.modifier};
        EXPECT_EQ(editor->handleKeyPress(&key), c.key == 65 ? -1 : 1);
        EXPECT_NEAR(fader->currentValue(), c.expected, 1e-6) << int(c.key);
    }
    // A key change reaches the listener without a paint context.
    EXPECT_FALSE(listener.contexts.front()) << "keys give the listener no context";
    fader->assignValue(0.95f);
    VstKeyCode up{0, 12, 0};
    editor->handleKeyPress(&up);
    // 0.95 + 0.1 is clamped to 1.
    EXPECT_FLOAT_EQ(fader->currentValue(), 1.0f);
}

TEST_F(Fader, TheWheelStepsAndShiftTakesATenth)
{
    fader->assignValue(0.5f);
    // Window point (55, 60) lies on the fader, whose rows run from 40 to 126.
    platform.setPointer(screen(55, 60));
    EXPECT_TRUE(editor->handleWheel(1.0f));
    EXPECT_FLOAT_EQ(fader->currentValue(), 0.6f);
    platform.setButtons(ShiftKey);
    EXPECT_TRUE(editor->handleWheel(-2.0f));
    // With shift each notch is a tenth of a step: -2 x 0.01 from 0.6 gives 0.58.
    EXPECT_NEAR(fader->currentValue(), 0.58f, 1e-6);
}

TEST_F(Fader, WithoutJumpToClickOnlyAPressOnTheHandleDrags)
{
    fader->setJumpToClick(false);
    fader->assignValue(0.5f);  // handle rows 79..88 in the window (39..48 inside)
    // Row 10 inside the fader misses the handle at rows 39 to 47, so nothing moves and no gesture
    // starts.
    drag(kBounds.top + 10, LeftButton, {});
    EXPECT_FLOAT_EQ(fader->currentValue(), 0.5f);
    EXPECT_TRUE(gestures().empty());
    // The loop reads the pointer after each pass: a move shows in the pass after the next.
    drag(kBounds.top + 44, LeftButton,
         {{LeftButton, screen(55, kBounds.top + 44 - 39)}, {LeftButton, screen(55, kBounds.top + 44 - 39)}});
    // The press lands 5 rows into the handle and the pointer moves to row 5, so keeping that
    // offset puts the handle's top at 0, value 1.
    EXPECT_FLOAT_EQ(fader->currentValue(), 1.0f) << "the handle keeps its offset to the pointer";
}

TEST_F(Fader, NoTravelNeverDividesByZero)
{
    // The top and bottom of travel are both 0 and there are no bitmaps; a press must still leave a
    // value in 0..1.
    auto* flat = new VerticalFader({0, 0, 10, 9}, &listener, 0, 0, 0, nullptr, nullptr, {0, 0}, FaderOriginBottom);
    frame().addChild(flat);
    // Three reads for the press and the loop's start, then the release at once.
    platform.script({{LeftButton, screen(5, 3)}, {LeftButton, screen(5, 3)}, {LeftButton, screen(5, 3)}, {0, screen(5, 3)}});
    window()->press({5, 3}, LeftButton);
    EXPECT_GE(flat->currentValue(), 0.0f);
    EXPECT_LE(flat->currentValue(), 1.0f);
}

}  // namespace
