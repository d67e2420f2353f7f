// Views and controls: the repaint model, hit tests, reference counts and double clicks.
#include "GuiFixture.h"

#include "gui/ControlBase.h"
#include "gui/SkinBitmap.h"

#include <limits>

namespace {

// A minimal control: paint counts the calls and clears the dirty state, and the optional counter
// records destruction.
class PlainControl final : public ControlBase {
public:
    PlainControl(const ViewRect& bounds, SkinBitmap* skin = nullptr, int* destroyed = nullptr)
        : ControlBase(bounds, nullptr, 0, skin), destroyed_(destroyed)
    {
    }
    ~PlainControl() override
    {
        if (destroyed_)
            ++*destroyed_;
    }
    void paint(PaintContext*) override
    {
        ++paints;
        markDirty(false);
    }
    int paints = 0;

private:
    int* destroyed_;
};

using ControlModel = GuiFixture;

TEST_F(ControlModel, RepaintFollowsTheValueLastPainted)
{
    PlainControl control({0, 0, 10, 10});
    // A new control starts with value 0 and previous value 1, so it needs a repaint at once.
    EXPECT_TRUE(control.needsRepaint()) << "value 0, previous value 1";
    control.paint(nullptr);
    EXPECT_FALSE(control.needsRepaint());
    control.assignValue(0.25f);
    EXPECT_TRUE(control.needsRepaint());
    // With false, the previous value is set to the current one, 0.25, which clears the dirty
    // state.
    control.markDirty(false);
    EXPECT_FLOAT_EQ(control.previousValue(), 0.25f);

    // With true, the previous value is set to something other than the current one: -1 when the
    // value is 0.25, and 0 when the value is -1.
    control.markDirty(true);
    EXPECT_FLOAT_EQ(control.previousValue(), -1.0f);
    control.assignValue(-1.0f);
    control.markDirty(true);
    EXPECT_FLOAT_EQ(control.previousValue(), 0.0f);
    EXPECT_TRUE(control.needsRepaint());
}

TEST_F(ControlModel, ClampHoldsTheValueToItsBounds)
{
    PlainControl control({0, 0, 10, 10});
    // A NaN value clamps to 0.
    const std::pair<float, float> cases[] = {{1.2f, 1.0f}, {-0.3f, 0.0f}, {0.4f, 0.4f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& [value, clamped] : cases) {
        control.assignValue(value);
        control.clampValue();
        EXPECT_FLOAT_EQ(control.currentValue(), clamped) << value;
    }
}

TEST_F(ControlModel, HitTestsAreClosedOnEveryEdge)
{
    PlainControl control({10, 20, 30, 40});
    // Both corners count as inside, while one step past the right or bottom edge is outside.
    EXPECT_TRUE(control.containsPoint({30, 40}, 0));
    EXPECT_TRUE(control.containsPoint({10, 20}, 0));
    EXPECT_FALSE(control.containsPoint({31, 40}, 0));
    EXPECT_FALSE(control.containsPoint({30, 41}, 0));
    EXPECT_TRUE(control.intersects({30, 40, 50, 60})) << "sharing an edge";
    EXPECT_TRUE(control.intersects({0, 0, 10, 20}));
    EXPECT_FALSE(control.intersects({31, 0, 50, 60}));
}

TEST_F(ControlModel, RectanglesIntersectWithoutNegativeSize)
{
    const ViewRect a{0, 0, 10, 10};
    EXPECT_EQ(a.intersect({5, 5, 20, 20}), (ViewRect{5, 5, 10, 10}));
    // Two rectangles that do not overlap give the empty rectangle 20,20,20,20, never a negative
    // size. ViewRect::contains is half-open, so 10,5 lies outside, unlike containsPoint.
    EXPECT_EQ(a.intersect({20, 20, 30, 30}), (ViewRect{20, 20, 20, 20}));
    EXPECT_TRUE(a.intersect({20, 20, 30, 30}).isEmpty());
    EXPECT_TRUE(a.contains({0, 0}));
    EXPECT_FALSE(a.contains({10, 5}));
}

TEST_F(ControlModel, ReleaseDestroysAtZeroAndNeverAgain)
{
    int destroyed = 0;
    auto* control = new PlainControl({0, 0, 10, 10}, nullptr, &destroyed);
    // A new control holds one reference, and retain raises it to two. Only the second release
    // destroys it, and exactly once.
    control->retain();
    control->release();
    EXPECT_EQ(destroyed, 0);
    control->release();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ControlModel, ControlsHoldTheirSkin)
{
    SkinBitmap* skin = new SkinBitmap(kHandle);
    {
        PlainControl control({0, 0, 10, 10}, skin);
        // The skin now has two references: the test's own and the control's.
        EXPECT_EQ(skin->refCount(), 2);
        control.setSkin(skin);
        EXPECT_EQ(skin->refCount(), 2) << "the same skin again";
        control.setSkin(nullptr);
        EXPECT_EQ(skin->refCount(), 1);
        control.setSkin(skin);
    }
    // Destroying the control drops its reference, so only the test's remains. Releasing that one
    // deletes the bitmap.
    EXPECT_EQ(skin->refCount(), 1);
    skin->release();
    EXPECT_EQ(bitmapsDeleted, 1);
}

TEST_F(ControlModel, DoubleClicksNeedAtLeastAQuarterSecond)
{
    openEditor();
    // A double-click time of 100 ms is raised to 250 ms.
    platform.setDoubleClickTime(100);
    auto* control = new PlainControl({0, 0, 10, 10});
    frame().addChild(control);
    EXPECT_FALSE(control->detectDoubleClick());
    platform.advanceClock(200);
    EXPECT_TRUE(control->detectDoubleClick()) << "200 ms apart, interval raised to 250";
    platform.advanceClock(100);
    // The second click used up the pair, so the click 100 ms later does not pair with it.
    EXPECT_FALSE(control->detectDoubleClick()) << "a third click starts a new pair";
    platform.advanceClock(300);
    // 300 ms is beyond the 250 ms interval.
    EXPECT_FALSE(control->detectDoubleClick());
}

}  // namespace
