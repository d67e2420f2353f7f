// The user at the editor: presses on each kind of control and what reaches the
// parameters and the host; the waveform buttons as one radio group; the about picture;
// and parameter changes from the host, which the controls show from the next idle on.
#include "ModEditorFixture.h"

namespace {

using ModEditorInput = ModEditorTest;

// One press on a fader and what it must cause: the value follows the formula on value, with top
// taken from the fader's bounds and range from the fader itself, and host lists the recorded host
// lines in order.
struct FaderPress {
    ModControl fader;
    ViewPoint at;
    std::int32_t parameter;
    float value;  // 1 - (y - (top + 3)) / range
    std::vector<std::string> host;
};

void PrintTo(const FaderPress& p, std::ostream* os)
{
    *os << "fader " << p.fader << " at y " << p.at.y;
}

TEST_P(ModEditorInput, AFaderPressSetsItsParameterInsideAnEditGesture)
{
    // Traced through that formula, all three faders having top 64: the frequency fader at y 93
    // gives 1 - (93 - 67) / 78 = 0.666667, the level fader at 112 gives 1 - 45 / 91 = 0.505494,
    // and the depth fader at 158 reaches 91 / 91, the bottom of its travel, so 0.
    const FaderPress presses[] = {
        {kFrequencyFader, {51, 93}, kFreqNote, 1.0f - 26.0f / 78.0f, {"begin 0", "automate 0 0.666667", "end 0"}},
        {kDepthFader, {219, 158}, kDepth, 0.0f, {"begin 4", "automate 4 0", "end 4"}},
        {kLevelFader, {261, 112}, kLevel, 1.0f - 45.0f / 91.0f, {"begin 5", "automate 5 0.505494", "end 5"}},
    };
    open();
    for (const FaderPress& p : presses) {
        SCOPED_TRACE(::testing::PrintToString(p));
        // Cleared for each press so that every press is matched against its own begin, automate
        // and end lines alone.
        RecordingHost::log.clear();
        pressFader(p.at);
        EXPECT_EQ(RecordingHost::log, p.host);
        EXPECT_FLOAT_EQ(effect->parameterValue(p.parameter), p.value);
        EXPECT_FLOAT_EQ(control(p.fader)->currentValue(), p.value);
    }
    // After the loop the frequency fader still holds 0.666667 from the first press, and the
    // display shows that same value as its text.
    EXPECT_FLOAT_EQ(display()->currentValue(), 1.0f - 26.0f / 78.0f) << "the display follows its fader";
    EXPECT_EQ(displayText(), "20.0 Hz");
}

TEST_P(ModEditorInput, ThePressOfAFaderWithoutAChangeTellsOnlyTheGesture)
{
    open();
    // 106 - 67 = 39, half of the range 78, so the press computes 0.5 again and no automate line
    // falls between begin and end.
    pressFader({51, 106});  // 0.5, where it is
    EXPECT_EQ(RecordingHost::log, (std::vector<std::string>{"begin 0", "end 0"}));
}

TEST_P(ModEditorInput, AnArrowKeyMovesTheLastDraggedFaderAndTheIdleRepaintsIt)
{
    open();
    pressFader({219, 158});  // depth to 0
    RecordingHost::log.clear();
    // A key with no character and virtual code 12; the editor applies it to the depth fader
    // dragged last as a step of 0.1 up from 0.
    VstKeyCode up{0, 12, 0};
    EXPECT_EQ(editor().handleKeyPress(&up), 1);
    EXPECT_EQ(RecordingHost::log, (std::vector<std::string>{"automate 4 0.1"}));
    EXPECT_FLOAT_EQ(effect->parameterValue(kDepth), 0.1f);
    // Handling the key only marks the fader for repainting; the paint itself waits for idleTick.
    EXPECT_TRUE(control(kDepthFader)->needsRepaint()) << "a key brings no context to paint with";
    idle();
    EXPECT_FALSE(control(kDepthFader)->needsRepaint());
}

TEST_P(ModEditorInput, TheHostSyncButtonTogglesItsParameter)
{
    open();
    // click sets the buttons up again after one read, so each click flips the toggle exactly once.
    click(kHostSyncButton);
    EXPECT_FLOAT_EQ(effect->parameterValue(kHostSync), 1.0f);
    EXPECT_FLOAT_EQ(control(kHostSyncButton)->currentValue(), 1.0f);
    EXPECT_FALSE(control(kHostSyncButton)->needsRepaint()) << "repainted at once";
    click(kHostSyncButton);
    EXPECT_FLOAT_EQ(effect->parameterValue(kHostSync), 0.0f);
    // The log is not cleared between the two clicks, so both automate lines for tag 3 appear in
    // click order.
    EXPECT_EQ(RecordingHost::log, (std::vector<std::string>{"automate 3 1", "automate 3 0"}));
}

// sent is the kOscWave value the click sends to the host; lit holds the four buttons' values from
// sine to sample and hold.
struct WaveClick {
    ModControl button;
    float sent;
    std::vector<float> lit;
};

void PrintTo(const WaveClick& c, std::ostream* os)
{
    *os << "button " << c.button;
}

TEST_P(ModEditorInput, TheWaveButtonsAreOneRadioGroup)
{
    // The buttons send 0, 0.25, 0.5 and 1; sample and hold sends 1, not 0.75.
    const WaveClick clicks[] = {
        {kSawtoothButton, 0.25f, {0, 1, 0, 0}},
        {kSawtoothButton, 0.25f, {0, 1, 0, 0}},  // pressed again it stays on
        {kSampleAndHoldButton, 1.0f, {0, 0, 0, 1}},
        {kSquareButton, 0.5f, {0, 0, 1, 0}},
        {kSineButton, 0.0f, {1, 0, 0, 0}},
        {kSineButton, 0.0f, {1, 0, 0, 0}},
    };
    open();
    for (const WaveClick& c : clicks) {
        SCOPED_TRACE(::testing::PrintToString(c));
        RecordingHost::log.clear();
        click(c.button);
        char line[32];
        // %g prints 0.25 as "0.25" and 1 as "1", the form the recorded host lines use.
        std::snprintf(line, sizeof line, "automate 1 %g", static_cast<double>(c.sent));
        EXPECT_EQ(RecordingHost::log, std::vector<std::string>{line});
        EXPECT_FLOAT_EQ(effect->parameterValue(kOscWave), c.sent);
        EXPECT_EQ(waveButtonValues(), c.lit);
        // waveChoice counts from the sine button, so sawtooth gives 1 and sample and hold gives 3.
        EXPECT_EQ(editor().waveChoice(), c.button - kSineButton);
        // The idle delivers the host's notice of the sent value; since each sent value lies in its
        // own button's band, the same button stays lit.
        idle();
        EXPECT_EQ(waveButtonValues(), c.lit) << "the host's notice agrees";
    }
}

TEST_P(ModEditorInput, TheAboutPictureOpensAndClosesWithoutTouchingParameters)
{
    open();
    click(kAboutSplash);
    auto* splash = dynamic_cast<SplashArea*>(control(kAboutSplash));
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isOpen());
    EXPECT_EQ(editor().frame()->modalChild(), splash);
    // {51, 100} lies inside the frequency fader's bounds, but the open splash is the modal child
    // and takes the click, so the log stays empty and the frequency stays 0.5.
    clickAt({51, 100});  // over the frequency fader, inside the picture
    EXPECT_FALSE(splash->isOpen());
    EXPECT_EQ(editor().frame()->modalChild(), nullptr);
    EXPECT_TRUE(RecordingHost::log.empty());
    EXPECT_FLOAT_EQ(effect->parameterValue(kFreqNote), 0.5f);
}

TEST_P(ModEditorInput, HostChangesReachTheControlsAtTheNextIdle)
{
    open();
    // These calls change the parameters at once, but the editor only takes them up at idleTick.
    effect->setParameterValue(kFreqNote, 0.2f);
    effect->setParameterValue(kOscWave, 0.4f);
    effect->setParameterValue(kHostSync, 1.0f);
    effect->setParameterValue(kDepth, 0.1f);
    effect->setParameterValue(kLevel, 0.6f);
    EXPECT_FLOAT_EQ(control(kFrequencyFader)->currentValue(), 0.5f) << "nothing before the idle";
    EXPECT_EQ(waveButtonValues(), (std::vector<float>{1, 0, 0, 0}));
    idle();
    EXPECT_FLOAT_EQ(control(kFrequencyFader)->currentValue(), 0.2f);
    EXPECT_FLOAT_EQ(display()->currentValue(), 0.2f);
    // The frequency value 0.2 shows as 6.0 Hz, against 20.0 Hz for 0.666667.
    EXPECT_EQ(displayText(), "6.0 Hz");
    EXPECT_EQ(waveButtonValues(), (std::vector<float>{0, 0, 1, 0})) << "0.4 lies in the square's band";
    EXPECT_FLOAT_EQ(control(kHostSyncButton)->currentValue(), 1.0f);
    EXPECT_FLOAT_EQ(control(kDepthFader)->currentValue(), 0.1f);
    EXPECT_FLOAT_EQ(control(kLevelFader)->currentValue(), 0.6f);
    // Only the controls whose values changed are listed, with the square button as the one now
    // lit.
    for (ModControl c : {kFrequencyFader, kFrequencyDisplay, kSquareButton, kHostSyncButton, kDepthFader,
                         kLevelFader})
        EXPECT_FALSE(control(c)->needsRepaint()) << "repainted by the idle: " << c;
    EXPECT_TRUE(RecordingHost::log.empty()) << "the host is not told its own changes";
}

TEST_P(ModEditorInput, AProgramChangeShowsAtTheNextIdle)
{
    open();
    effect->selectProgram(1);  // "Tempo-Sync"
    idle();
    // Program 1 leaves the display in its synced state, where it shows the frequency as "1" and
    // not in hertz.
    EXPECT_FLOAT_EQ(display()->syncState(), 1.0f);
    EXPECT_EQ(displayText(), "1");
}

TEST_P(ModEditorInput, ChangesWhileClosedShowWhenOpened)
{
    open();
    editor().closeEditor();
    effect->setParameterValue(kDepth, 0.25f);
    // The idle runs while no frame exists; the reopened frame must still build the depth fader
    // from the current value 0.25.
    idle();
    open();
    EXPECT_FLOAT_EQ(control(kDepthFader)->currentValue(), 0.25f);
}

// Each test runs once per plug-in and is named vorTrem or vorPan after EditorCase::name.
INSTANTIATE_TEST_SUITE_P(PlugIns, ModEditorInput, ::testing::Values(kTremoloCase, kPannerCase),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
