/*
 * Builds and tears down the step delay's window. Opening loads the control skins, creates a frame
 * over the held background and adds the faders, key, step and check-box buttons and the about
 * area. Each control is recorded under its tag and set to the effect's current value. User changes
 * go to the effect through controlChanged, and onParameterChanged pushes effect values back while
 * the frame exists. Closing deletes the frame, forgets the control pointers and releases the
 * skins, so the editor can be opened again.
 */
#include "StepDelayEditor.h"

#include "StepDelayEditorLayout.h"

#include "gui/EditorFrame.h"
#include "gui/SkinBitmap.h"
#include "gui/SplashArea.h"
#include "gui/ToggleButton.h"
#include "gui/VerticalFader.h"
#include "host/EffectExtended.h"

namespace {

// Tags outside the parameter range, such as the about area's, have no slot in controls_.
bool isParameter(std::int32_t index)
{
    return index >= 0 && index < kStepDelayParameterCount;
}

}  // namespace

StepDelayEditor::StepDelayEditor(EffectExtended* effect)
    : EditorBase(effect), background_(new SkinBitmap(kBackgroundBitmap))
{
    setEditorSize(background_->pixelWidth(), background_->pixelHeight());
}

StepDelayEditor::~StepDelayEditor()
{
    // An effect deleted with its editor still open would otherwise leave the frame,
    // its window and the skins behind.
    closeEditor();
    background_->release();
}

std::int32_t StepDelayEditor::openEditor(void* parentWindow)
{
    EditorBase::openEditor(parentWindow);
    loadControlSkins();
    frame_ = new EditorFrame({0, 0, background_->pixelWidth(), background_->pixelHeight()}, parentWindow, this);
    frame_->setBackdrop(background_);

    SkinBitmap* handle = skins_[kHandleSkin];
    for (const FaderPlace& place : kFaderPlaces) {
        // Each fader is the handle's width by kFaderHeight; its travel ends a handle's height
        // above the bottom, so the handle stays inside the rectangle.
        const ViewRect bounds{place.topLeft.x, place.topLeft.y, place.topLeft.x + handle->pixelWidth(),
                              place.topLeft.y + kFaderHeight};
        addControl(new VerticalFader(bounds, this, place.tag, bounds.top, bounds.bottom - handle->pixelHeight(),
                                     handle, background_, place.topLeft, FaderOriginBottom));
    }
    for (const ButtonPlace& place : kKeyPlaces)
        addButton(place.tag, place.topLeft, skins_[place.bitmap == kWhiteKeyBitmap ? kWhiteKeySkin : kBlackKeySkin]);
    // Step buttons sit in one row: index 3 has its left edge at 4 + 37 x 3 = 115.
    for (std::int32_t step = 0; step < kStepCount; ++step)
        addButton(kFirstStep + step, {kFirstStepTopLeft.x + kStepSpacing * step, kFirstStepTopLeft.y},
                  skins_[kStepSkin]);
    for (const ButtonPlace& place : kCheckBoxPlaces)
        addButton(place.tag, place.topLeft, skins_[kCheckBoxSkin]);

    about_ = new SplashArea(kLogoHotSpot, this, kAboutTag, skins_[kAboutSkin], kAboutArea, {0, 0});
    frame_->addChild(about_);
    return openAnswer();
}

void StepDelayEditor::closeEditor()
{
    delete frame_;
    frame_ = nullptr;
    // The frame released the controls: no pointer to them may outlive it.
    forgetControls();
    for (SkinBitmap*& skin : skins_) {
        if (skin) {
            skin->release();
            skin = nullptr;
        }
    }
}

void StepDelayEditor::onParameterChanged(std::int32_t index, float value)
{
    if (!frame_)
        return;
    // The effect's stored value is read again rather than the value passed, and only tags that
    // have a control take it.
    if (isParameter(index) && controls_[index])
        controls_[index]->assignValue(effect()->parameterValue(index));
    EditorBase::onParameterChanged(index, value);
}

void StepDelayEditor::controlChanged(PaintContext* context, ControlBase* control)
{
    const std::int32_t tag = control->tagId();
    if (!isParameter(tag))
        return;
    effect()->automateParameter(tag, control->currentValue());
    // A change from a key has no context: the next idle pass repaints it.
    if (context)
        control->refresh(context);
}

ControlBase* StepDelayEditor::control(std::int32_t index) const
{
    return frame_ && isParameter(index) ? controls_[index] : nullptr;
}

void StepDelayEditor::loadControlSkins()
{
    // Skins already loaded are kept; skin n comes from bitmap kFaderHandleBitmap + n, so the Skin
    // order must follow the bitmap numbering.
    for (std::int32_t skin = 0; skin < kSkinCount; ++skin) {
        if (!skins_[skin])
            skins_[skin] = new SkinBitmap(kFaderHandleBitmap + skin);
    }
}

void StepDelayEditor::addButton(std::int32_t tag, ViewPoint topLeft, SkinBitmap* skin)
{
    // Half the skin's height, because the bitmap stacks the off and on frames.
    const ViewRect bounds{topLeft.x, topLeft.y, topLeft.x + skin->pixelWidth(),
                          topLeft.y + skin->pixelHeight() / 2};
    addControl(new ToggleButton(bounds, this, tag, skin));
}

void StepDelayEditor::addControl(ControlBase* control)
{
    const std::int32_t tag = control->tagId();
    controls_[tag] = control;
    control->assignValue(effect()->parameterValue(tag));
    frame_->addChild(control);
}

void StepDelayEditor::forgetControls()
{
    for (ControlBase*& control : controls_)
        control = nullptr;
    about_ = nullptr;
}
