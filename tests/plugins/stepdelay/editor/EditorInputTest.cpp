// What the user's clicks and drags in the step-delay editor do to the parameters and
// what the host hears of them.
#include "KzmEditorFixture.h"

#include "gui/SplashArea.h"

#include <ostream>

namespace {

struct Click {
    const char* name;
    ViewPoint at;
    std::int32_t parameter;
    float before;  // the default
    float after;
};

void PrintTo(const Click& c, std::ostream* os)
{
    *os << c.name;
}

const Click kToggles[] = {
    {"key C, on by default", {315, 78}, 2, 1.0f, 0.0f},
    {"key C sharp", {326, 53}, 3, 0.0f, 1.0f},
    {"key B", {452, 78}, 13, 0.0f, 1.0f},
    {"step 1, on by default", {22, 130}, 14, 1.0f, 0.0f},
    {"step 2", {59, 130}, 15, 0.0f, 1.0f},
    {"step 16", {577, 130}, 29, 0.0f, 1.0f},
    {"RandomBS", {19, 199}, 30, 0.0f, 1.0f},
    {"MIDI>All", {324, 230}, 33, 0.0f, 1.0f},
};

class ToggleClicks : public KzmEditorFixture, public ::testing::WithParamInterface<Click> {};

TEST_P(ToggleClicks, AClickFlipsTheParameterAndTellsTheHost)
{
    const Click& c = GetParam();
    open();
    ASSERT_EQ(host.parameter(c.parameter), c.before);
    const std::uint32_t off = pixelAt(c.at);

    click(c.at);
    EXPECT_EQ(host.parameter(c.parameter), c.after);
    EXPECT_EQ(editor().control(c.parameter)->currentValue(), c.after);
    EXPECT_EQ(automation(), (std::vector<std::string>{"automate " + std::to_string(c.parameter) + " " +
                                                       std::to_string(c.after)}));
    // Repainted at once, without waiting for an idle.
    EXPECT_NE(pixelAt(c.at), off);

    host.clearCalls();
    click(c.at);
    EXPECT_EQ(host.parameter(c.parameter), c.before);
    EXPECT_EQ(automation(), (std::vector<std::string>{"automate " + std::to_string(c.parameter) + " " +
                                                       std::to_string(c.before)}));
    EXPECT_EQ(pixelAt(c.at), off);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ToggleClicks, ::testing::ValuesIn(kToggles));

using EditorInput = KzmEditorFixture;

// The Level fader: travel from y 26 to 86 (a 13-pixel handle in 73 pixels), 60 pixels of
// range; a press holds the handle at its centre, 31 + 60 (1 - value).
TEST_F(EditorInput, DraggingTheLevelFaderSetsLevelWithinOneEditGesture)
{
    open();
    drag({562, 41}, {562, 61});
    EXPECT_EQ(host.parameter(kLevel), 0.5f);
    const std::vector<std::string> heard = automation();
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front(), "begin 0");
    EXPECT_EQ(heard[1], "automate 0 " + std::to_string(1.0f - 10.0f / 60.0f));
    EXPECT_EQ(heard[heard.size() - 2], "automate 0 0.500000");
    EXPECT_EQ(heard.back(), "end 0");
    EXPECT_EQ(host.parameter(kFeedback), 1.0f);
}

TEST_F(EditorInput, DraggingFeedbackToTheBottomSetsZero)
{
    open();
    drag({509, 30}, {509, 98});
    EXPECT_EQ(host.parameter(kFeedback), 0.0f);
    const std::vector<std::string> heard = automation();
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front(), "begin 1");
    EXPECT_EQ(heard.back(), "end 1");
    EXPECT_EQ(host.parameter(kLevel), 0.5f);
}

TEST_F(EditorInput, AControlClickOnLevelResetsItToHalf)
{
    host.setParameter(kLevel, 0.2f);
    open();
    click({562, 70}, LeftButton | ControlKey);
    EXPECT_EQ(host.parameter(kLevel), 0.5f);
    EXPECT_EQ(automation(), (std::vector<std::string>{"automate 0 0.500000"}));
}

TEST_F(EditorInput, TheLogoShowsTheAboutPictureUntilTheNextClick)
{
    open();
    std::vector<float> before;
    for (std::int32_t i = 0; i < kStepDelayParameterCount; ++i)
        before.push_back(host.parameter(i));
    const std::uint32_t stepPixel = pixelAt({59, 130});

    click({33, 76});
    ASSERT_TRUE(editor().aboutArea()->isOpen());
    EXPECT_EQ(editor().aboutArea()->bounds(), (ViewRect{0, 0, 600, 250}));
    // A click on a step button now only closes the picture.
    click({59, 130});
    EXPECT_FALSE(editor().aboutArea()->isOpen());
    EXPECT_EQ(editor().aboutArea()->bounds(), (ViewRect{6, 49, 60, 103}));
    EXPECT_EQ(pixelAt({59, 130}), stepPixel);

    for (std::int32_t i = 0; i < kStepDelayParameterCount; ++i)
        EXPECT_EQ(host.parameter(i), before[static_cast<std::size_t>(i)]) << "parameter " << i;
    EXPECT_TRUE(automation().empty());
}

// A key change comes without a context: the fader is repainted at the next idle.
TEST_F(EditorInput, TheUpKeyRaisesTheLastDraggedFaderShownAtIdle)
{
    open();
    drag({562, 61}, {562, 61});
    ASSERT_EQ(host.parameter(kLevel), 0.5f);
    host.clearCalls();
    // Inside the handle at 0.5 (rows 56 to 68), below it at 0.6.
    const ViewPoint lowerHandle{562, 66};
    const std::uint32_t handlePixel = pixelAt(lowerHandle);

    EXPECT_EQ(host.dispatch(effEditKeyDown, 0, 12), 1);
    EXPECT_FLOAT_EQ(host.parameter(kLevel), 0.6f);
    EXPECT_EQ(automation(), (std::vector<std::string>{"automate 0 " + std::to_string(host.parameter(kLevel))}));
    EXPECT_EQ(pixelAt(lowerHandle), handlePixel);
    idle();
    EXPECT_NE(pixelAt(lowerHandle), handlePixel);
}

}  // namespace
