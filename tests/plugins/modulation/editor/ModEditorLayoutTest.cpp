// The editor as a host first sees it: its rectangle before opening, and the ten controls
// an opening places, where, with which tags, skins and values.
#include "ModEditorFixture.h"

#include "gui/SkinBitmap.h"

namespace {

using ModEditorLayout = ModEditorTest;

TEST_P(ModEditorLayout, TheRectangleIsTheBackgroundsBeforeOpening)
{
    ERect* rect = nullptr;
    // The rectangle can be asked for before any opening: 300 by 200 at the origin, with no window
    // created.
    ASSERT_EQ(editor().editorRect(&rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 200);
    EXPECT_EQ(rect->right, 300);
    EXPECT_EQ(platform.windows().size(), 0u);
    EXPECT_NE(effect->record()->flags & effFlagsHasEditor, 0);
}

// bounds run left, top, right, bottom; tag is the parameter the control sends, and the four wave
// buttons share tag 1.
struct Placement {
    ModControl control;
    ViewRect bounds;
    std::int32_t tag;
    std::int32_t skinId;  // 0: none
};

// The wave buttons stand 22 pixels apart in one column; the splash carries tag 132, the same
// number as its picture, and sends no parameter.
const Placement kPlacements[] = {
    {kFrequencyFader, {42, 64, 61, 151}, 0, 128},
    {kFrequencyDisplay, {30, 168, 71, 176}, 0, 0},
    {kSineButton, {105, 62, 123, 80}, 1, 130},
    {kSawtoothButton, {105, 84, 123, 102}, 1, 130},
    {kSquareButton, {105, 106, 123, 124}, 1, 130},
    {kSampleAndHoldButton, {105, 128, 123, 146}, 1, 130},
    {kHostSyncButton, {105, 156, 182, 181}, 3, 131},
    {kDepthFader, {210, 64, 229, 164}, 4, 128},
    {kLevelFader, {252, 64, 271, 164}, 5, 128},
    {kAboutSplash, {261, 6, 294, 38}, 132, 132},
};

TEST_P(ModEditorLayout, OpeningPlacesTheTenControlsInOrder)
{
    open();
    EditorFrame& frame = *editor().frame();
    // Exactly kModControlCount children, so childAt indices match ModControl one for one.
    ASSERT_EQ(frame.childCount(), kModControlCount);
    EXPECT_EQ(frame.backdrop()->resourceId(), 128);
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.control);
        ControlBase* c = control(p.control);
        EXPECT_EQ(c->bounds(), p.bounds);
        EXPECT_EQ(c->tagId(), p.tag);
        // A control without a skin counts as 0, matching the table's marker for none.
        EXPECT_EQ(c->skin() ? c->skin()->resourceId() : 0, p.skinId);
        if (p.skinId != 0) {
            EXPECT_TRUE(c->skin()->hasPixels()) << "bitmap " << p.skinId << " is built in";
        }
    }
    EXPECT_NE(dynamic_cast<SplashArea*>(control(kAboutSplash)), nullptr);
    EXPECT_NE(dynamic_cast<ToggleButton*>(control(kHostSyncButton)), nullptr);
}

struct FaderTravel {
    ModControl control;
    // spanEnd equals the fader's height (151 - 64 = 87, 164 - 64 = 100), and range is that less
    // the 9-row handle: 78 and 91.
    std::int32_t spanEnd;  // the handle's lowest bottom edge, in the fader's pixels
    std::int32_t range;
};

TEST_P(ModEditorLayout, TheFadersHaveAnOpaqueHandleOverTheirPieceOfBackground)
{
    open();
    for (const FaderTravel& t : {FaderTravel{kFrequencyFader, 87, 78}, FaderTravel{kDepthFader, 100, 91},
                                 FaderTravel{kLevelFader, 100, 91}}) {
        SCOPED_TRACE(t.control);
        ColouredFader* f = fader(t.control);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->range(), t.range);
        EXPECT_EQ(f->spanStart(), 0);
        EXPECT_EQ(f->spanEnd(), t.spanEnd);
        // Vertical with its origin at the bottom, so value 1 puts the handle at the top.
        EXPECT_EQ(f->style(), FaderVertical | FaderOriginBottom);
        EXPECT_EQ(f->handleSkin()->resourceId(), 129);
        EXPECT_EQ(f->barColor(), GetParam().colours.faderBar);
    }
}

TEST_P(ModEditorLayout, TheDisplayHasThePlugInsColours)
{
    open();
    FrequencyDisplay* d = display();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->readoutFont(), 5);
    EXPECT_EQ(d->readoutStyle(), 0);
    EXPECT_EQ(d->readoutTextColor(), GetParam().colours.displayText);
    EXPECT_EQ(d->readoutFillColor(), GetParam().colours.displayFill);
    // The edge is drawn in the fill colour, so the readout shows no separate border.
    EXPECT_EQ(d->readoutEdgeColor(), GetParam().colours.displayFill);
    // The editor listens to the display.
    EXPECT_EQ(d->listener(), &editor());
}

TEST_P(ModEditorLayout, ControlsOpenWithTheParameterValues)
{
    // Indexed by parameter number: wave 0.9 lies in the sample-and-hold band, and with the display
    // synced the frequency value 0.25 reads "1/4".
    const float values[kModParameterCount] = {0.25f, 0.9f, 1.0f, 1.0f, 0.3f, 0.7f};
    for (std::int32_t i = 0; i < kModParameterCount; ++i)
        effect->setParameterValue(i, values[i]);
    open();
    EXPECT_FLOAT_EQ(control(kFrequencyFader)->currentValue(), 0.25f);
    EXPECT_FLOAT_EQ(display()->currentValue(), 0.25f);
    EXPECT_FLOAT_EQ(display()->syncState(), 1.0f);
    EXPECT_EQ(displayText(), "1/4");
    EXPECT_EQ(waveButtonValues(), (std::vector<float>{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(control(kHostSyncButton)->currentValue(), 1.0f);
    EXPECT_FLOAT_EQ(control(kDepthFader)->currentValue(), 0.3f);
    EXPECT_FLOAT_EQ(control(kLevelFader)->currentValue(), 0.7f);
    // The about picture starts closed, at value 0.
    EXPECT_FLOAT_EQ(control(kAboutSplash)->currentValue(), 0.0f);
    EXPECT_TRUE(RecordingHost::log.empty());
}

struct WaveBand {
    float parameter;
    std::vector<float> lit;  // sine, sawtooth, square, sample and hold
};

TEST_P(ModEditorLayout, EachWaveValueLightsTheButtonOfItsBand)
{
    // Pairs of values straddle each band edge: 0.166 and 0.167, 0.25 and 0.33, 0.669 and 0.67.
    const WaveBand bands[] = {
        {0.0f, {1, 0, 0, 0}},   {0.166f, {1, 0, 0, 0}}, {0.167f, {0, 1, 0, 0}}, {0.25f, {0, 1, 0, 0}},
        {0.33f, {0, 0, 1, 0}},  {0.4f, {0, 0, 1, 0}},   {0.5f, {0, 0, 1, 0}},   {0.669f, {0, 0, 1, 0}},
        {0.67f, {0, 0, 0, 1}},  {0.75f, {0, 0, 0, 1}},  {1.0f, {0, 0, 0, 1}},
    };
    for (const WaveBand& band : bands) {
        SCOPED_TRACE(band.parameter);
        effect->setParameterValue(kOscWave, band.parameter);
        // The buttons take their state at opening, so each value gets a fresh open, and the close
        // lets the next open build the frame anew.
        open();
        EXPECT_EQ(waveButtonValues(), band.lit);
        editor().closeEditor();
    }
}

TEST_P(ModEditorLayout, TempoSyncAtExactlyHalfOpensInHertz)
{
    effect->setParameterValue(kTempoSync, 0.5f);
    open();
    // At exactly 0.5 the display still shows hertz, 15.0 Hz for the frequency's default 0.5.
    EXPECT_FLOAT_EQ(display()->syncState(), 0.5f);
    EXPECT_EQ(displayText(), "15.0 Hz");
}

INSTANTIATE_TEST_SUITE_P(PlugIns, ModEditorLayout, ::testing::Values(kTremoloCase, kPannerCase),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
