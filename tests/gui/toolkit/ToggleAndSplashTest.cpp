// The toggle button and the splash area.
#include "GuiFixture.h"

#include "gui/ControlListener.h"
#include "gui/SkinBitmap.h"
#include "gui/SplashArea.h"
#include "gui/ToggleButton.h"

namespace {

class Listener final : public ControlListener {
public:
    // Each callback records the control's value at that moment, in order.
    void controlChanged(PaintContext*, ControlBase* control) override { values.push_back(control->currentValue()); }
    std::vector<float> values;
};

class Controls : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        openEditor();
    }
    Listener listener;
};

TEST_F(Controls, AToggleFlipsOnTheTruncatedValue)
{
    SkinBitmap* skin = new SkinBitmap(kToggleSkin);
    auto* toggle = new ToggleButton({10, 10, 30, 30}, &listener, 1, skin);
    // The test drops its own reference right after handing the skin over, so from here on the
    // toggle's reference keeps the skin alive.
    skin->release();
    frame().addChild(toggle);
    // The flip works on the truncated value: 0.7 truncates to 0 and becomes 1, 2.5 truncates to 2
    // and becomes 0, and -0.5 truncates to 0 and becomes 1.
    const std::pair<float, float> cases[] = {{0.7f, 1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {2.5f, 0.0f}, {-0.5f, 1.0f}};
    for (const auto& [before, after] : cases) {
        toggle->assignValue(before);
        window()->press({15, 15}, LeftButton);
        EXPECT_FLOAT_EQ(toggle->currentValue(), after) << before;
    }
    // There is one callback for each of the five left presses.
    EXPECT_EQ(listener.values.size(), 5u);
    window()->press({15, 15}, RightButton);
    EXPECT_EQ(listener.values.size(), 5u) << "only the left button";
}

TEST_F(Controls, AToggleShowsItsLowerFrameWhenOn)
{
    SkinBitmap* skin = new SkinBitmap(kToggleSkin);
    auto* toggle = new ToggleButton({10, 10, 30, 30}, &listener, 1, skin);
    skin->release();
    frame().addChild(toggle);
    toggle->assignValue(1.0f);
    log.clear();
    window()->paint({10, 10, 30, 30});
    // When the toggle is on, it copies from source offset 0,20, one control height down the skin.
    EXPECT_EQ(linesWith("bitmap129"), std::vector<std::string>{"window: blit bitmap129 0,20 -> 10,10,30,30"});
    toggle->setTransparent(true);
    toggle->assignValue(0.0f);
    log.clear();
    editor->idleTick();
    // Once the toggle is transparent and off, the idle tick repaints it as a keyed blit from 0,0
    // with white as the key.
    EXPECT_EQ(linesWith("bitmap129"),
              std::vector<std::string>{"window: keyed bitmap129 0,0 -> 10,10,30,30 key 255/255/255"});
}

TEST_F(Controls, TheSplashOpensOverTheEditorAndClosesOnTheNextClick)
{
    SkinBitmap* backdrop = new SkinBitmap(kBackground);
    frame().setBackdrop(backdrop);
    backdrop->release();
    SkinBitmap* picture = new SkinBitmap(kSplash);
    // The hot spot is 5,5 to 15,15. An open splash covers 10,10 to 190,130 instead.
    auto* splash = new SplashArea({5, 5, 15, 15}, &listener, 3, picture, {10, 10, 190, 130}, {0, 0});
    picture->release();
    frame().addChild(splash);

    log.clear();
    window()->press({8, 8}, LeftButton);
    EXPECT_TRUE(splash->isOpen());
    EXPECT_EQ(frame().modalChild(), splash);
    EXPECT_EQ(splash->bounds(), (ViewRect{10, 10, 190, 130}));
    // Opening the splash makes it the frame's modal child, moves its bounds to the picture
    // rectangle and draws the picture once.
    EXPECT_EQ(linesWith("bitmap131"), std::vector<std::string>{"window: blit bitmap131 0,0 -> 10,10,190,130"});

    window()->press({100, 100}, RightButton);
    EXPECT_TRUE(splash->isOpen()) << "a right click does nothing";
    // The point 195,140 lies past the picture's corner at 190,130, so this left press leaves the
    // splash open as well.
    window()->press({195, 140}, LeftButton);
    EXPECT_TRUE(splash->isOpen()) << "outside the picture";

    log.clear();
    window()->press({100, 100}, LeftButton);
    EXPECT_FALSE(splash->isOpen());
    EXPECT_EQ(frame().modalChild(), nullptr);
    EXPECT_EQ(splash->bounds(), (ViewRect{5, 5, 15, 15}));
    // The backdrop blit covers the whole frame, 0,0 to 200,150.
    EXPECT_EQ(linesWith("bitmap128"), std::vector<std::string>{"window: blit bitmap128 0,0 -> 0,0,200,150"})
        << "the whole frame is painted again";
    // The listener saw 1 on opening and 0 on closing.
    EXPECT_EQ(listener.values, (std::vector<float>{1.0f, 0.0f}));
}

TEST_F(Controls, ASplashThatCannotBeModalIgnoresThePress)
{
    auto* other = new ToggleButton({0, 0, 1, 1}, nullptr, 0, nullptr);
    frame().addChild(other);
    // Another control already holds the modal slot, so the splash cannot take it.
    frame().setModalChild(other);
    auto* splash = new SplashArea({5, 5, 15, 15}, &listener, 3, nullptr, {10, 10, 190, 130}, {0, 0});
    frame().addChild(splash);
    PaintContext* none = nullptr;
    // The press is delivered directly instead of through the window, so the left button is set
    // down by hand first.
    platform.setButtons(LeftButton);
    auto paint = context();
    splash->handlePress(paint.get(), {8, 8});
    EXPECT_FALSE(splash->isOpen());
    splash->handlePress(none, {8, 8});
    splash->closeSplash();
    EXPECT_EQ(splash->bounds(), (ViewRect{5, 5, 15, 15})) << "a splash never opened keeps its hot spot";
}

}  // namespace
