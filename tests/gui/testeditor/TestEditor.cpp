/*
 * Builds the test editor's controls each time it opens and keeps them in step with the effect's
 * parameters. The constructor loads the background, whose size becomes the editor's size; the
 * toggle, handle and splash bitmaps are loaded on the first open and kept until destruction.
 * openEditor seeds each control from parameterValue, onParameterChanged pushes later values to the
 * controls while a frame exists, and controlChanged sends a control's value back through
 * automateParameter. The frequency is a 0..1 parameter shown as hertz: the stored value times 1000
 * on screen, and typed text divided by 1000 on the way back.
 */
#include "TestEditor.h"

#include "TestEditorEffect.h"

#include "gui/EditorFrame.h"
#include "gui/SkinBitmap.h"
#include "gui/SplashArea.h"
#include "gui/TextEntryField.h"
#include "gui/ToggleButton.h"
#include "gui/ValueReadout.h"
#include "gui/VerticalFader.h"

#include <cstdio>
#include <cstdlib>

namespace {

void percent(float value, char* text)
{
    // text must hold 256 bytes; the value is rounded to the nearest percent, so 0.5 shows as "50
    // %" and 0.996 as "100 %".
    std::snprintf(text, 256, "%d %%", static_cast<int>(value * 100.0f + 0.5f));
}

void hertz(const char* text, char* shown)
{
    // Appends " Hz" to the field's text for display; shown must hold 256 bytes.
    std::snprintf(shown, 256, "%s Hz", text);
}

}  // namespace

TestEditor::TestEditor(EffectExtended* effect) : EditorBase(effect), background_(new SkinBitmap(kBackground))
{
    setEditorSize(background_->pixelWidth(), background_->pixelHeight());
}

TestEditor::~TestEditor()
{
    // The frame, which was given background_ as its backdrop, is deleted before the bitmaps are
    // released.
    closeEditor();
    background_->release();
    // These stay null if the editor never opened.
    for (SkinBitmap* skin : {toggleSkin_, handle_, splashPicture_}) {
        if (skin)
            skin->release();
    }
}

std::int32_t TestEditor::openEditor(void* parentWindow)
{
    EditorBase::openEditor(parentWindow);
    // Loaded once; later opens reuse the same bitmaps.
    if (!toggleSkin_) {
        toggleSkin_ = new SkinBitmap(kToggle);
        handle_ = new SkinBitmap(kHandle);
        splashPicture_ = new SkinBitmap(kSplash);
    }
    frame_ = new EditorFrame({0, 0, rect_.right, rect_.bottom}, parentWindow, this);
    frame_->setBackdrop(background_);
    EffectExtended& fx = *effect();

    toggle_ = new ToggleButton(kToggleBounds, this, TestEditorEffect::kToggle, toggleSkin_);
    toggle_->assignValue(fx.parameterValue(TestEditorEffect::kToggle));
    frame_->addChild(toggle_);

    // The handle's top travels from the fader's top down to its bottom less the handle's height,
    // so the handle stays inside the bounds.
    fader_ = new VerticalFader(kFaderBounds, this, TestEditorEffect::kFader, kFaderBounds.top,
                               kFaderBounds.bottom - handle_->pixelHeight(), handle_, background_,
                               {kFaderBounds.left, kFaderBounds.top}, FaderOriginBottom);
    fader_->assignValue(fx.parameterValue(TestEditorEffect::kFader));
    frame_->addChild(fader_);

    // With no listener and tag 0, the readouts only display the fader's value.
    value_ = new ValueReadout(kValueBounds, nullptr, 0);
    value_->setValueFormatter(percent);
    value_->setReadoutFont(2);
    value_->assignValue(fx.parameterValue(TestEditorEffect::kFader));
    frame_->addChild(value_);

    framed_ = new ValueReadout(kFramedBounds, nullptr, ReadoutShadow | ReadoutFrameIn);
    framed_->setReadoutFillColor({30, 40, 90, 0});
    framed_->setReadoutEdgeColor(WhiteColor);
    framed_->setReadoutAlignment(0);
    framed_->assignValue(fx.parameterValue(TestEditorEffect::kFader));
    frame_->addChild(framed_);

    char text[32];
    // A parameter of 0.44 shows as "440.0".
    std::snprintf(text, sizeof text, "%.1f", fx.parameterValue(TestEditorEffect::kFrequency) * 1000.0f);
    frequency_ = new TextEntryField(kFrequencyBounds, this, TestEditorEffect::kFrequency, text, nullptr, 0);
    frequency_->setTextFilter(hertz);
    frequency_->setReadoutAlignment(2);
    frame_->addChild(frequency_);

    // Tag -1 fails controlChanged's tag >= 0 test, so the splash never automates a parameter.
    splash_ = new SplashArea(kSplashSpot, this, -1, splashPicture_, kSplashShown, {0, 0});
    frame_->addChild(splash_);
    return 1;
}

void TestEditor::closeEditor()
{
    delete frame_;
    frame_ = nullptr;
}

void TestEditor::onParameterChanged(std::int32_t index, float value)
{
    // Controls exist only between openEditor and closeEditor; the base class is told of the change
    // in either case.
    if (frame_) {
        if (index == TestEditorEffect::kToggle)
            toggle_->assignValue(value);
        if (index == TestEditorEffect::kFader) {
            fader_->assignValue(value);
            value_->assignValue(value);
            framed_->assignValue(value);
        }
        if (index == TestEditorEffect::kFrequency) {
            char text[32];
            std::snprintf(text, sizeof text, "%.1f", value * 1000.0f);
            frequency_->assignText(text);
        }
    }
    EditorBase::onParameterChanged(index, value);
}

void TestEditor::controlChanged(PaintContext*, ControlBase* control)
{
    const std::int32_t tag = control->tagId();
    if (tag == TestEditorEffect::kFrequency) {
        char text[256];
        frequency_->copyText(text);
        // strtof gives 0 for text that is not a number, and 0 is in range. "250" becomes 0.25;
        // values outside 0..1000 leave the parameter as it was.
        const float hz = std::strtof(text, nullptr);
        if (hz >= 0.0f && hz <= 1000.0f)
            effect()->automateParameter(tag, hz / 1000.0f);
        return;
    }
    // Negative tags, like the splash's, are ignored.
    if (tag >= 0)
        effect()->automateParameter(tag, control->currentValue());
}
