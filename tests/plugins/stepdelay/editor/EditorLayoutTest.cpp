// The step-delay editor's window before and at opening: its rectangle, where each
// control lies and which value it shows.
#include "KzmEditorFixture.h"

#include "gui/SkinBitmap.h"
#include "gui/SplashArea.h"

#include <ostream>

namespace {

using EditorLayout = KzmEditorFixture;

// Asked before any open(): SetUp has only started and resumed the effect, so the size must already
// be known, and the effect must advertise effFlagsHasEditor.
TEST_F(EditorLayout, TheRectangleIsKnownBeforeOpening)
{
    ERect* rect = nullptr;
    ASSERT_EQ(host.dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 250);
    EXPECT_EQ(rect->right, 600);
    EXPECT_EQ(host.effect()->flags & effFlagsHasEditor, effFlagsHasEditor);
}

// The library as hosts load it carries the bitmaps that size its editor.
TEST(KzmLibraryEditor, TheRectangleComesFromTheBuiltInBackground)
{
    // A host of its own, with no headless platform installed by a fixture; a failed load is
    // explained by loadError in the message.
    TestHost library{"KZM"};
    ASSERT_NE(library.startAndResume(44100.0f, 64), nullptr) << library.loadError();
    ERect* rect = nullptr;
    ASSERT_EQ(library.dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->bottom, 250);
    EXPECT_EQ(rect->right, 600);
}

// Expected rectangle of the control whose tag is a parameter index, given as left, top, right,
// bottom.
struct Place {
    std::int32_t tag;
    ViewRect bounds;
};

// Names each instance by its tag in test output.
void PrintTo(const Place& p, std::ostream* os)
{
    *os << "parameter " << p.tag;
}

// Faders, keys and check boxes; the steps follow a rule and are checked on their own.
const Place kPlaces[] = {
    {1, {497, 26, 521, 99}},   {0, {550, 26, 574, 99}},   {2, {308, 67, 323, 89}},   {4, {330, 67, 345, 89}},
    {6, {354, 67, 369, 89}},   {7, {376, 67, 391, 89}},   {9, {399, 67, 414, 89}},   {11, {422, 67, 437, 89}},
    {13, {445, 67, 460, 89}},  {3, {319, 42, 334, 64}},   {5, {342, 42, 357, 64}},   {8, {388, 42, 403, 64}},
    {10, {412, 42, 427, 64}},  {12, {434, 42, 449, 64}},  {30, {6, 186, 32, 212}},   {31, {6, 217, 32, 243}},
    {32, {311, 186, 337, 212}}, {33, {311, 217, 337, 243}},
};

class ControlPlaces : public KzmEditorFixture, public ::testing::WithParamInterface<Place> {};

TEST_P(ControlPlaces, EachControlLiesWhereItsPictureIs)
{
    open();
    // Looked up by parameter index; the control's own tag must also equal that index.
    const ControlBase* control = editor().control(GetParam().tag);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->tagId(), GetParam().tag);
    EXPECT_EQ(control->bounds(), GetParam().bounds);
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlPlaces, ::testing::ValuesIn(kPlaces));

TEST_F(EditorLayout, StepButtonsRunLeftToRight37PixelsApart)
{
    open();
    for (std::int32_t step = 0; step < 16; ++step) {
        const ControlBase* button = editor().control(14 + step);
        ASSERT_NE(button, nullptr) << "step " << step + 1;
        // Each button is 36 pixels square with a 1-pixel gap; step 16 (tag 29) starts at 4 + 37 *
        // 15 = 559.
        EXPECT_EQ(button->bounds(), (ViewRect{4 + 37 * step, 112, 40 + 37 * step, 148})) << "step " << step + 1;
    }
    EXPECT_EQ(editor().control(29)->bounds().left, 559);
}

TEST_F(EditorLayout, TheFrameHoldsEveryParameterAndTheLogoOnTop)
{
    open();
    const EditorFrame& frame = *editor().frame();
    // Thirty-four controls, one per tag 0 to 33, then the about area last, so it draws over
    // everything beneath it.
    ASSERT_EQ(frame.childCount(), 35);
    EXPECT_EQ(frame.childAt(34), editor().aboutArea());
    EXPECT_EQ(editor().aboutArea()->bounds(), (ViewRect{6, 49, 60, 103}));
    EXPECT_FALSE(editor().aboutArea()->isOpen());
    EXPECT_EQ(frame.backdrop()->resourceId(), 128);
}

TEST_F(EditorLayout, ControlsTakeTheEffectsValuesAtOpening)
{
    // Changed while closed: the controls must show these, not the defaults.
    host.setParameter(0, 0.25f);
    // The idle comes while closed, so the values can only reach the controls through opening
    // itself.
    host.setParameter(1, 0.75f);
    host.setParameter(2, 0.0f);
    host.setParameter(3, 1.0f);
    host.setParameter(15, 1.0f);
    host.setParameter(33, 1.0f);
    idle();
    open();
    for (std::int32_t index = 0; index < kStepDelayParameterCount; ++index) {
        ASSERT_NE(editor().control(index), nullptr) << "parameter " << index;
        EXPECT_EQ(editor().control(index)->currentValue(), host.parameter(index)) << "parameter " << index;
    }
    // Spot checks that the values set above, not the defaults, got through.
    EXPECT_EQ(editor().control(0)->currentValue(), 0.25f);
    EXPECT_EQ(editor().control(3)->currentValue(), 1.0f);
}

TEST_F(EditorLayout, NoControlsWhileClosed)
{
    // Before the first opening, as after a closing.
    EXPECT_EQ(editor().control(0), nullptr);
    open();
    close();
    for (std::int32_t index = 0; index < kStepDelayParameterCount; ++index)
        EXPECT_EQ(editor().control(index), nullptr) << "parameter " << index;
    // The about area goes with the controls.
    EXPECT_EQ(editor().aboutArea(), nullptr);
}

}  // namespace
