// The frequency display: hertz or note values, and tempo sync switched by clicking it,
// with the free-running frequency kept aside while sync is on and put back after.
#include "ModEditorFixture.h"

namespace {

using FrequencyDisplayBehaviour = ModEditorTest;

TEST_P(FrequencyDisplayBehaviour, AClickSwitchesSyncOnAndKeepsTheFrequency)
{
    open();
    EXPECT_EQ(displayText(), "15.0 Hz");
    click(kFrequencyDisplay);
    EXPECT_EQ(RecordingHost::log, (std::vector<std::string>{"automate 2 1", "automate 0 0.5"}));
    EXPECT_FLOAT_EQ(effect->parameterValue(kTempoSync), 1.0f);
    EXPECT_FLOAT_EQ(effect->parameterValue(kFreqNote), 0.5f);
    EXPECT_FLOAT_EQ(display()->syncState(), 1.0f);
    EXPECT_FLOAT_EQ(editor().savedFrequency(), 0.5f);
    EXPECT_EQ(displayText(), "1");
    // No pending repaint means the display redrew inside the click, not at the next idle.
    EXPECT_FALSE(display()->needsRepaint()) << "repainted at once";
}

TEST_P(FrequencyDisplayBehaviour, TheFaderPicksNotesInSyncAndTheSecondClickPutsTheFrequencyBack)
{
    open();
    click(kFrequencyDisplay);
    pressFader({51, 93});
    EXPECT_EQ(displayText(), "2");
    // 1 − 26/78 ≈ 0.667 lies in the "2" band (0.625 up to 0.75).
    EXPECT_FLOAT_EQ(effect->parameterValue(kFreqNote), 1.0f - 26.0f / 78.0f);
    RecordingHost::log.clear();

    // The second click turns sync off and puts the saved 0.5 back instead of keeping 0.667.
    click(kFrequencyDisplay);
    EXPECT_EQ(RecordingHost::log, (std::vector<std::string>{"automate 2 0", "automate 0 0.5"}));
    EXPECT_FLOAT_EQ(effect->parameterValue(kTempoSync), 0.0f);
    EXPECT_FLOAT_EQ(effect->parameterValue(kFreqNote), 0.5f);
    EXPECT_FLOAT_EQ(control(kFrequencyFader)->currentValue(), 0.5f) << "the fader moves back at once";
    EXPECT_EQ(displayText(), "15.0 Hz");
}

// Sync switched from the host changes only the display's mode: it sends no automation and leaves
// the saved 0.5 in place. Value 0.3 shows as "1/4" in sync mode and as 0.3×30 = 9.0 Hz in free
// mode.
TEST_P(FrequencyDisplayBehaviour, SyncSwitchedByTheHostChangesOnlyTheDisplaysMode)
{
    open();
    click(kFrequencyDisplay);
    click(kFrequencyDisplay);
    effect->setParameterValue(kFreqNote, 0.3f);
    idle();
    RecordingHost::log.clear();

    effect->setParameterValue(kTempoSync, 1.0f);
    idle();
    EXPECT_EQ(displayText(), "1/4");
    EXPECT_FLOAT_EQ(display()->syncState(), 1.0f);
    EXPECT_FLOAT_EQ(editor().savedFrequency(), 0.5f);
    EXPECT_FLOAT_EQ(effect->parameterValue(kFreqNote), 0.3f);

    effect->setParameterValue(kTempoSync, 0.0f);
    idle();
    EXPECT_EQ(displayText(), "9.0 Hz");
    EXPECT_FLOAT_EQ(effect->parameterValue(kFreqNote), 0.3f);
    EXPECT_TRUE(RecordingHost::log.empty());
}

// The display treats 0.5 as on, matching the plug-in's On threshold.
TEST_P(FrequencyDisplayBehaviour, SyncAtExactlyHalfFromTheHostShowsNotes)
{
    open();
    effect->setParameterValue(kTempoSync, 0.5f);
    idle();
    EXPECT_FLOAT_EQ(display()->syncState(), 0.5f);
    EXPECT_EQ(displayText(), "1");
    click(kFrequencyDisplay);  // 0.5 counts as on: the click turns sync off
    EXPECT_FLOAT_EQ(effect->parameterValue(kTempoSync), 0.0f);
}

TEST_P(FrequencyDisplayBehaviour, NoteValuesFollowTheirBands)
{
    struct Note {
        float value;
        const char* text;
    };
    // Band edges sit at multiples of 0.125, and each edge value belongs to the band above it.
    const Note notes[] = {{0.0f, "1/16"}, {0.124f, "1/16"}, {0.125f, "1/8"}, {0.25f, "1/4"}, {0.375f, "1/2"},
                          {0.5f, "1"},     {0.625f, "2"},     {0.75f, "4"},     {0.874f, "4"},  {0.875f, "8"},
                          {1.0f, "8"}};
    open();
    effect->setParameterValue(kTempoSync, 1.0f);
    for (const Note& n : notes) {
        SCOPED_TRACE(n.value);
        effect->setParameterValue(kFreqNote, n.value);
        idle();
        EXPECT_EQ(displayText(), n.text);
    }
}

TEST_P(FrequencyDisplayBehaviour, OnlyALeftClickSwitches)
{
    open();
    const ViewRect& r = control(kFrequencyDisplay)->bounds();
    platform.script({});
    // A right-button press at the display's centre must not switch sync or send anything.
    window()->press({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, RightButton);
    EXPECT_TRUE(RecordingHost::log.empty());
    EXPECT_FLOAT_EQ(display()->syncState(), 0.0f);
}

// Runs for both plug-ins, each named after its case.
INSTANTIATE_TEST_SUITE_P(PlugIns, FrequencyDisplayBehaviour, ::testing::Values(kTremoloCase, kPannerCase),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
