/*
 * Builds and runs the modulation editor. The background bitmap, loaded with the editor, sets its
 * size. Opening makes a frame that holds the faders, display, buttons and splash area, each set
 * from the effect's parameters; closing deletes the frame and clears every control pointer. Host
 * changes come in through onParameterChanged and reach the controls through showParameter. Control
 * changes come in through controlChanged and reach the effect through automateParameter. Neither
 * path touches the controls while no frame is open.
 */
#include "ModEditor.h"

#include "ColouredFader.h"
#include "FrequencyDisplay.h"
#include "ModEditorLayout.h"
#include "ModulationParameters.h"
#include "ModulationTexts.h"

#include "gui/EditorFrame.h"
#include "gui/SkinBitmap.h"
#include "gui/SplashArea.h"
#include "gui/ToggleButton.h"

#include "host/EffectExtended.h"

static_assert(kWaveButtons == ModEditor::kWaveButtonCount, "one button for each waveform place");

namespace {

// The button lit for a wave parameter value. The effect has more waveforms than there
// are buttons: a value between two button values lights the button of its band.
std::int32_t waveButtonFor(float value)
{
    // Example: 0.1 lights button 0, 0.2 button 1, 0.5 button 2 and 0.7 button 3, so each value in
    // kWaveButtonValues lands back on its own button.
    if (value < 0.167f)
        return 0;
    if (value < 0.33f)
        return 1;
    if (value < 0.67f)
        return 2;
    return 3;
}

ColouredFader* makeFader(const ViewRect& bounds, ModEditor* editor, std::int32_t tag, std::int32_t lowest,
                         SkinBitmap* handle, SkinBitmap* background, RgbaColor bar)
{
    // Positions run from the bounds' top to lowest, the travel of the handle's top edge (64 to 142
    // for the frequency fader), with the origin at the bottom. The editor backdrop is drawn from
    // the fader's own top-left corner.
    auto* fader = new ColouredFader(bounds, editor, tag, bounds.top, lowest, handle, background,
                                    {bounds.left, bounds.top}, FaderOriginBottom, bar);
    fader->setHandleTransparent(false);
    return fader;
}

SkinBitmap* loadOnce(SkinBitmap*& held, std::int32_t id)
{
    // Loads only while the slot is empty, so reopening the editor reuses any bitmap still held.
    if (!held)
        held = new SkinBitmap(id);
    return held;
}

void releaseHeld(SkinBitmap*& held)
{
    // Nulling the slot lets the next loadOnce load afresh and keeps a second call from releasing
    // twice.
    if (held)
        held->release();
    held = nullptr;
}

}  // namespace

// With no effect, the saved frequency starts at the parameter's default.
ModEditor::ModEditor(EffectExtended* effect, const ModEditorColours& colours)
    : EditorBase(effect),
      colours_(colours),
      savedFrequency_(effect ? effect->parameterValue(kFreqNote) : kModDefaults[kFreqNote]),
      background_(new SkinBitmap(kBackgroundBitmap))
{
    // The background is loaded here rather than on opening because its pixel size sets the editor
    // size before any opening.
    setEditorSize(background_->pixelWidth(), background_->pixelHeight());
}

ModEditor::~ModEditor()
{
    // An editor deleted while open would otherwise leave its frame and bitmaps behind.
    closeEditor();
    // The background and the about picture outlive closing, so only the destructor releases them.
    releaseHeld(background_);
    releaseHeld(about_);
}

std::int32_t ModEditor::openEditor(void* parentWindow)
{
    // The base opening runs even without an effect; in that case 0 is returned and no frame is
    // built.
    EditorBase::openEditor(parentWindow);
    EffectExtended* fx = effect();
    if (!fx)
        return 0;
    loadOnce(handle_, kHandleBitmap);
    loadOnce(waveButtonSkin_, kWaveButtonBitmap);
    loadOnce(hostSyncSkin_, kHostSyncBitmap);
    loadOnce(about_, kAboutBitmap);
    // This is taken before the buttons exist; selectWaveToggle at the end lights the matching one.
    waveChoice_ = waveButtonFor(fx->parameterValue(kOscWave));

    frame_ = new EditorFrame(kEditorBounds, parentWindow, this);
    frame_->setBackdrop(background_);

    frequencyFader_ = makeFader(kFrequencyFaderBounds, this, kFreqNote, kFrequencyFaderLowest, handle_, background_,
                                colours_.faderBar);
    frequencyFader_->assignValue(fx->parameterValue(kFreqNote));
    frame_->addChild(frequencyFader_);

    const float sync = fx->parameterValue(kTempoSync);
    frequencyDisplay_ = new FrequencyDisplay(kFrequencyDisplayBounds, this, nullptr, 0);
    frequencyDisplay_->setReadoutFont(kDisplayFont);
    frequencyDisplay_->setReadoutTextColor(colours_.displayText);
    frequencyDisplay_->setReadoutFillColor(colours_.displayFill);
    frequencyDisplay_->setReadoutEdgeColor(colours_.displayFill);
    // On opening, sync shows as note values only above 0.5; a later change from the
    // host switches from 0.5 up, as the effect does.
    frequencyDisplay_->setValueFormatter(sync > 0.5f ? noteValueText : frequencyText);
    frequencyDisplay_->setSyncState(sync);
    frequencyDisplay_->assignValue(fx->parameterValue(kFreqNote));
    frame_->addChild(frequencyDisplay_);

    for (std::int32_t i = 0; i < kWaveButtonCount; ++i) {
        // All four buttons share the wave tag, so controlChanged tells them apart by pointer.
        waveButtons_[i] = new ToggleButton(kWaveButtonBounds[i], this, kOscWave, waveButtonSkin_);
        frame_->addChild(waveButtons_[i]);
    }

    hostSyncButton_ = new ToggleButton(kHostSyncBounds, this, kHostSync, hostSyncSkin_);
    hostSyncButton_->assignValue(fx->parameterValue(kHostSync));
    frame_->addChild(hostSyncButton_);

    depthFader_ = makeFader(kDepthFaderBounds, this, kDepth, kLevelFaderLowest, handle_, background_,
                            colours_.faderBar);
    depthFader_->assignValue(fx->parameterValue(kDepth));
    frame_->addChild(depthFader_);

    levelFader_ = makeFader(kLevelFaderBounds, this, kLevel, kLevelFaderLowest, handle_, background_,
                            colours_.faderBar);
    levelFader_->assignValue(fx->parameterValue(kLevel));
    frame_->addChild(levelFader_);

    splash_ = new SplashArea(kAboutHotSpot, this, kAboutBitmap, about_, kAboutShown, {0, 0});
    frame_->addChild(splash_);

    // This must run after every button is made, since selectWaveToggle skips null ones.
    selectWaveToggle();
    return openAnswer();
}

void ModEditor::closeEditor()
{
    // The frame releases the controls it holds.
    delete frame_;
    // Clearing every pointer leaves none pointing at controls the frame freed, and a null frame_
    // then stops showParameter and controlChanged. The destructor also calls this on an editor
    // that was never opened, where deleting null does nothing.
    frame_ = nullptr;
    frequencyFader_ = nullptr;
    frequencyDisplay_ = nullptr;
    waveButtons_.fill(nullptr);
    hostSyncButton_ = nullptr;
    depthFader_ = nullptr;
    levelFader_ = nullptr;
    splash_ = nullptr;
    releaseOpenBitmaps();
}

void ModEditor::releaseOpenBitmaps()
{
    // The about picture stays for the next opening.
    releaseHeld(handle_);
    releaseHeld(waveButtonSkin_);
    releaseHeld(hostSyncSkin_);
}

void ModEditor::selectWaveToggle()
{
    if (waveChoice_ < 0 || waveChoice_ >= kWaveButtonCount)
        return;
    for (std::int32_t i = 0; i < kWaveButtonCount; ++i) {
        if (waveButtons_[i])
            waveButtons_[i]->assignValue(i == waveChoice_ ? 1.0f : 0.0f);
    }
}

void ModEditor::showParameter(std::int32_t index)
{
    if (!frame_ || !effect())
        return;
    const float value = effect()->parameterValue(index);
    switch (index) {
    case kFreqNote:
        frequencyFader_->assignValue(value);
        frequencyDisplay_->assignValue(value);
        break;
    case kOscWave:
        waveChoice_ = waveButtonFor(value);
        selectWaveToggle();
        break;
    case kTempoSync:
        frequencyDisplay_->setSyncState(value);
        // Unlike the test in openEditor, exactly 0.5 already selects note values here.
        frequencyDisplay_->setValueFormatter(value >= 0.5f ? noteValueText : frequencyText);
        frequencyDisplay_->markDirty(true);
        break;
    case kHostSync:
        hostSyncButton_->assignValue(value);
        break;
    case kDepth:
        depthFader_->assignValue(value);
        break;
    case kLevel:
        levelFader_->assignValue(value);
        break;
    default:
        break;
    }
}

void ModEditor::onParameterChanged(std::int32_t index, float value)
{
    showParameter(index);
    EditorBase::onParameterChanged(index, value);
}

void ModEditor::controlChanged(PaintContext* context, ControlBase* control)
{
    EffectExtended* fx = effect();
    if (!frame_ || !fx || !control)
        return;

    // The display is matched by pointer before the tag switch, so its clicks never fall into the
    // tag cases.
    if (control == frequencyDisplay_) {
        const float sync = frequencyDisplay_->syncState();
        fx->automateParameter(kTempoSync, sync);
        // Switching sync off restores the frequency saved when sync was switched on, and switching
        // on saves the current frequency first. Example: at 0.3, a click to sync saves 0.3 and
        // sends the fader's value, and the next click back sends 0.3 again.
        if (sync < 0.5f) {
            frequencyDisplay_->setValueFormatter(frequencyText);
            fx->automateParameter(kFreqNote, savedFrequency_);
        } else {
            savedFrequency_ = fx->parameterValue(kFreqNote);
            frequencyDisplay_->setValueFormatter(noteValueText);
            fx->automateParameter(kFreqNote, frequencyFader_->currentValue());
        }
        frequencyDisplay_->markDirty(true);
        // The fader and the display show the frequency now in force before they repaint.
        showParameter(kFreqNote);
        if (context) {
            frequencyFader_->refresh(context);
            frequencyDisplay_->refresh(context);
        }
        return;
    }

    switch (control->tagId()) {
    case kFreqNote:
        // The fader's value is sent, then showParameter reads the stored value back into both the
        // fader and the display.
        fx->automateParameter(kFreqNote, control->currentValue());
        showParameter(kFreqNote);
        if (context) {
            frequencyDisplay_->refresh(context);
            frequencyFader_->refresh(context);
        }
        break;
    case kOscWave:
        // Example: the third button sets waveChoice to 2 and sends 0.5, which waveButtonFor maps
        // back to button 2 whenever showParameter reads it.
        for (std::int32_t i = 0; i < kWaveButtonCount; ++i) {
            if (control != waveButtons_[i])
                continue;
            // A press on the lit button put it out; the group lights it again. The next
            // idle repaints the buttons that changed.
            waveChoice_ = i;
            selectWaveToggle();
            fx->automateParameter(kOscWave, kWaveButtonValues[i]);
        }
        break;
    case kHostSync:
    case kDepth:
    case kLevel:
        // Each of these controls stands for the single parameter under its own tag, so the tag
        // alone picks the parameter.
        fx->automateParameter(control->tagId(), control->currentValue());
        if (context)
            control->refresh(context);
        break;
    default:
        break;
    }
}
