// The varispeed editor's controls: where they are and what they show when it opens, what
// a click on each does to the parameters and the host, and parameter changes from the
// host reaching them at the next idle.
#include "VarispeedEditorFixture.h"

#include "gui/SkinBitmap.h"
#include "gui/SplashArea.h"
#include "gui/ToggleButton.h"
#include "gui/ValueReadout.h"
#include "gui/VerticalFader.h"
#include "host/AEffect.h"
#include "host/VstEvents.h"

#include <cstdio>
#include <ostream>

namespace {

using Editor = VarispeedEditor;

// Parameter values other than the defaults, so that each control shows its own.
constexpr float kOpenValues[kVarispeedParameterCount] = {0.25f, 0.6f, 0.0f, 0.4f, 0.8f, 1.0f};

// Where one control sits in the frame and what it must show once the editor opens.
struct Placement {
    const char* name;
    EditorChild place;
    ViewRect bounds;
    std::int32_t tag;
    std::int32_t skin;  // resource ID, 0 for none
    std::int32_t parameter;  // whose value the control shows, -1 for none
};

void PrintTo(const Placement& p, std::ostream* os)
{
    *os << p.name;
}

// The frequency field has tag 0, as the coarse fader does, and no skin or parameter of its own.
const Placement kPlacements[] = {
    {"coarse fader", kCoarseChild, Editor::kCoarseBounds, 0, Editor::kHandleBitmap, 0},
    {"fine fader", kFineChild, Editor::kFineBounds, 1, Editor::kHandleBitmap, 1},
    {"depth fader", kDepthChild, Editor::kDepthBounds, 3, Editor::kHandleBitmap, 3},
    {"level fader", kLevelChild, Editor::kLevelBounds, 4, Editor::kHandleBitmap, 4},
    {"direction button", kDirectionChild, Editor::kDirectionBounds, 2, Editor::kDirectionBitmap, 2},
    {"interpolation button", kInterpolationChild, Editor::kInterpolationBounds, 5, Editor::kInterpolationBitmap, 5},
    {"frequency field", kFrequencyChild, Editor::kFrequencyBounds, 0, 0, -1},
    {"about hot spot", kAboutChild, Editor::kAboutHotSpot, 7, Editor::kAboutBitmap, -1},
};

class ControlsAtOpen : public VarispeedEditorFixture, public ::testing::WithParamInterface<Placement> {
protected:
    // Parameters are set before open(), so each control's starting value must come from the effect
    // at opening.
    void SetUp() override
    {
        VarispeedEditorFixture::SetUp();
        for (std::int32_t i = 0; i < kVarispeedParameterCount; ++i)
            effect->setParameterValue(i, kOpenValues[i]);
        open();
    }
};

TEST_P(ControlsAtOpen, SitWhereTheyBelongAndShowTheirParameter)
{
    const Placement& p = GetParam();
    ASSERT_EQ(editor().frame()->childCount(), kChildCount);
    // child() casts dynamically, so a view of the wrong kind at that place comes back null and the
    // assert stops the test.
    auto* control = child<ControlBase>(p.place);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->bounds().left, p.bounds.left);
    EXPECT_EQ(control->bounds().top, p.bounds.top);
    EXPECT_EQ(control->bounds().right, p.bounds.right);
    EXPECT_EQ(control->bounds().bottom, p.bounds.bottom);
    EXPECT_EQ(control->tagId(), p.tag);
    // Controls tied to no parameter start at 0.
    if (p.parameter >= 0)
        EXPECT_EQ(control->currentValue(), kOpenValues[p.parameter]);
    else
        EXPECT_EQ(control->currentValue(), 0.0f);
    // Faders carry a handle skin and a 100-pixel travel measured from the bottom, and they draw
    // over the frame's backdrop. Other controls have their own skin, or none.
    if (auto* fader = dynamic_cast<VerticalFader*>(control)) {
        ASSERT_NE(fader->handleSkin(), nullptr);
        EXPECT_EQ(fader->handleSkin()->resourceId(), p.skin);
        EXPECT_EQ(fader->range(), 100) << "handle positions top to top + 100";
        EXPECT_NE(fader->style() & FaderOriginBottom, 0);
        EXPECT_EQ(fader->skin(), editor().frame()->backdrop()) << "drawn over the background";
    } else if (p.skin != 0) {
        ASSERT_NE(control->skin(), nullptr);
        EXPECT_EQ(control->skin()->resourceId(), p.skin);
    } else {
        EXPECT_EQ(control->skin(), nullptr);
    }
}

// Test names are the control names with spaces turned into underscores.
INSTANTIATE_TEST_SUITE_P(Editor, ControlsAtOpen, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = c == ' ' ? '_' : c;
                             return name;
                         });

using VarispeedEditorTest = VarispeedEditorFixture;

// The editor's rectangle is 300 by 240 even before any frame or window exists.
TEST_F(VarispeedEditorTest, TheRectangleIsTheBackgroundsBeforeOpening)
{
    ERect* rect = nullptr;
    ASSERT_EQ(editor().editorRect(&rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 240);
    EXPECT_EQ(rect->right, 300);
    EXPECT_EQ(editor().frame(), nullptr);
    EXPECT_TRUE(platform.windows().empty());
}

TEST_F(VarispeedEditorTest, TheEffectReportsItsEditor)
{
    // The record's flags announce that an editor exists.
    EXPECT_NE(effect->record()->flags & effFlagsHasEditor, 0);
}

TEST_F(VarispeedEditorTest, TheFrequencyFieldIsAWhiteCentredTextInABlackBox)
{
    // The field's readout: style 0, font 3 and alignment 1, with white text on a black fill and
    // edge.
    open();
    const TextEntryField& f = field();
    EXPECT_EQ(f.readoutStyle(), 0);
    EXPECT_EQ(f.readoutFont(), 3);
    EXPECT_EQ(f.readoutAlignment(), 1);
    EXPECT_EQ(f.readoutTextColor(), WhiteColor);
    EXPECT_EQ(f.readoutFillColor(), BlackColor);
    EXPECT_EQ(f.readoutEdgeColor(), BlackColor);
    // The editor's coarse scale is 118 Hz: the default coarse value 1/116 shows 1.02.
    EXPECT_EQ(fieldText(), "1.02");
}

// A press on each kind of control: the parameter it sets, and what the host hears.
struct ClickCase {
    const char* name;
    ViewRect target;
    bool fader;
    std::int32_t parameter;
    float value;
    // The host log lines in order. A fader wraps its automate between begin and end, while a
    // button sends a single automate.
    std::vector<std::string> hostCalls;
    const char* fieldAfter;  // the frequency text at the next idle
};

void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << c.name;
}

// A fader's handle is grabbed at its middle (8 pixels down, less one): a press at
// y = top + 57 puts the handle's top at top + 50, half way along its 100 pixels.
const ClickCase kClicks[] = {
    {"coarse fader", Editor::kCoarseBounds, true, 0, 0.5f, {"begin 0", "automate 0 0.5", "end 0"}, "59.00"},
    {"fine fader", Editor::kFineBounds, true, 1, 0.5f, {"begin 1", "automate 1 0.5", "end 1"}, "1.02"},
    {"depth fader", Editor::kDepthBounds, true, 3, 0.5f, {"begin 3", "automate 3 0.5", "end 3"}, "1.02"},
    {"level fader", Editor::kLevelBounds, true, 4, 0.5f, {"begin 4", "automate 4 0.5", "end 4"}, "1.02"},
    {"direction button", Editor::kDirectionBounds, false, 2, 0.0f, {"automate 2 0"}, "1.02"},
    {"interpolation button", Editor::kInterpolationBounds, false, 5, 1.0f, {"automate 5 1"}, "1.02"},
};

class Clicks : public VarispeedEditorFixture, public ::testing::WithParamInterface<ClickCase> {};

// After a press, the field text is coarse x 118 + (fine x 2 - 1). Coarse at 0.5 gives 59 + 0 =
// 59.00, while the other controls leave the default 1.02.
TEST_P(Clicks, SetTheParameterAndTellTheHost)
{
    const ClickCase& c = GetParam();
    // The fine fader starts at its middle: move it off first so that the press changes it.
    if (c.parameter == 1)
        effect->setParameterValue(1, 0.75f);
    open();
    if (c.fader)
        pressFader(c.target, c.target.top + 57);
    else
        click(c.target);
    // The field catches up only at an idle, so it is checked after one.
    idle();
    EXPECT_EQ(effect->parameterValue(c.parameter), c.value);
    EXPECT_EQ(RecordingHost::log, c.hostCalls);
    EXPECT_EQ(fieldText(), c.fieldAfter);
}

INSTANTIATE_TEST_SUITE_P(Editor, Clicks, ::testing::ValuesIn(kClicks), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        c = c == ' ' ? '_' : c;
    return name;
});

// The hot spot opens the about picture as the frame's modal child, and a click inside the shown
// picture closes it. Neither click changes a parameter or calls the host.
TEST_F(VarispeedEditorTest, TheHotSpotOpensTheAboutPictureAndAClickInItClosesIt)
{
    open();
    const std::vector<float> before = {effect->parameterValue(0), effect->parameterValue(1),
                                       effect->parameterValue(2), effect->parameterValue(3),
                                       effect->parameterValue(4), effect->parameterValue(5)};
    click(Editor::kAboutHotSpot);
    auto* about = child<SplashArea>(kAboutChild);
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isOpen());
    EXPECT_EQ(editor().frame()->modalChild(), about);
    click(Editor::kAboutShown);
    EXPECT_FALSE(about->isOpen());
    EXPECT_EQ(editor().frame()->modalChild(), nullptr);
    for (std::int32_t i = 0; i < kVarispeedParameterCount; ++i)
        EXPECT_EQ(effect->parameterValue(i), before[static_cast<std::size_t>(i)]) << "parameter " << i;
    EXPECT_TRUE(RecordingHost::log.empty());
}

TEST_F(VarispeedEditorTest, HostChangesReachTheControlsAtTheNextIdle)
{
    open();
    const float values[kVarispeedParameterCount] = {0.5f, 0.25f, 0.0f, 0.3f, 0.7f, 1.0f};
    for (std::int32_t i = 0; i < kVarispeedParameterCount; ++i)
        effect->setParameterValue(i, values[i]);
    // Parameter index to control place. The order differs: direction is parameter 2 but child 4.
    const EditorChild places[kVarispeedParameterCount] = {kCoarseChild, kFineChild,  kDirectionChild,
                                                          kDepthChild,  kLevelChild, kInterpolationChild};
    // Writes on this thread do not reach the controls until an idle.
    EXPECT_EQ(child<ControlBase>(kCoarseChild)->currentValue(), kVarispeedDefaults[0])
        << "nothing reaches the editor on the writing thread";
    EXPECT_EQ(fieldText(), "1.02");
    idle();
    for (std::int32_t i = 0; i < kVarispeedParameterCount; ++i)
        EXPECT_EQ(child<ControlBase>(places[i])->currentValue(), values[i]) << "parameter " << i;
    // 0.5 x 118 + (0.25 x 2 - 1)
    EXPECT_EQ(fieldText(), "58.50");
    // Values the effect received from its own side are not reported back to the host as
    // automation.
    EXPECT_TRUE(RecordingHost::log.empty()) << "the host is not told its own changes";
}

TEST_F(VarispeedEditorTest, ControllersReachTheControlsAtTheNextIdle)
{
    open();
    // Control change 102 (coarse) at 127 and 105 (depth) at 0.
    VstMidiEvent coarse{};
    coarse.type = kVstMidiType;
    coarse.byteSize = sizeof coarse;
    coarse.midiData[0] = static_cast<char>(0xB0);
    coarse.midiData[1] = 102;
    coarse.midiData[2] = 127;
    VstMidiEvent depth = coarse;
    depth.midiData[1] = 105;
    depth.midiData[2] = 0;
    VstEvents list{2, 0, {reinterpret_cast<VstEvent*>(&coarse), reinterpret_cast<VstEvent*>(&depth)}};
    effect->handleEvents(&list);
    idle();
    EXPECT_EQ(child<ControlBase>(kCoarseChild)->currentValue(), 1.0f);
    EXPECT_EQ(child<ControlBase>(kDepthChild)->currentValue(), 0.0f);
    // Coarse 1.0 with fine at its default 0.5 gives 1 x 118 + 0 = 118.00.
    EXPECT_EQ(fieldText(), "118.00");
}

TEST_F(VarispeedEditorTest, TheDepthFaderLeavesTheFrequencyText)
{
    open();
    // Text put straight into the field, which a depth change must not replace.
    field().assignText("typed");
    pressFader(Editor::kDepthBounds, Editor::kDepthBounds.top + 20);
    idle();
    EXPECT_EQ(fieldText(), "typed");
}

// Changes made while the editor is closed go nowhere. Opening again reads coarse 0.5 afresh and
// shows 59.00.
TEST_F(VarispeedEditorTest, ClosedItIgnoresParameterChanges)
{
    open();
    editor().closeEditor();
    effect->setParameterValue(0, 0.5f);
    idle();
    open();
    EXPECT_EQ(fieldText(), "59.00") << "read afresh at opening";
}

}  // namespace
