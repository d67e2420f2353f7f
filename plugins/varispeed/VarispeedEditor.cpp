#include "VarispeedEditor.h"

#include "FrequencyTextFilter.h"
#include "TypedFrequency.h"
#include "VarispeedParameters.h"

#include "gui/EditorFrame.h"
#include "gui/SkinBitmap.h"
#include "gui/SplashArea.h"
#include "gui/TextEntryField.h"
#include "gui/ToggleButton.h"
#include "gui/VerticalFader.h"
#include "host/EffectExtended.h"

#include <cstdio>

namespace {

// The handle's leading edge travels from the fader's top to its bottom less the
// handle's height (16 pixels).
constexpr std::int32_t kHandleTravel = 100;

void releaseSkin(SkinBitmap*& skin)
{
    if (skin)
        skin->release();
    skin = nullptr;
}

}  // namespace

VarispeedEditor::VarispeedEditor(EffectExtended* effect)
    : EditorBase(effect), background_(new SkinBitmap(kBackgroundBitmap))
{
    setEditorSize(background_->pixelWidth(), background_->pixelHeight());
}

VarispeedEditor::~VarispeedEditor()
{
    closeEditor();
    background_->release();
}

std::int32_t VarispeedEditor::openEditor(void* parentWindow)
{
    EditorBase::openEditor(parentWindow);
    handleSkin_ = new SkinBitmap(kHandleBitmap);
    directionSkin_ = new SkinBitmap(kDirectionBitmap);
    interpolationSkin_ = new SkinBitmap(kInterpolationBitmap);
    aboutPicture_ = new SkinBitmap(kAboutBitmap);

    frame_ = new EditorFrame({0, 0, 300, 240}, parentWindow, this);
    frame_->setBackdrop(background_);

    coarseFader_ = addFader(kCoarseBounds, kCoarseFrequency);
    fineFader_ = addFader(kFineBounds, kFineFrequency);
    depthFader_ = addFader(kDepthBounds, kDepth);
    levelFader_ = addFader(kLevelBounds, kLevel);

    EffectExtended& fx = *effect();
    directionButton_ = new ToggleButton(kDirectionBounds, this, kDirection, directionSkin_);
    directionButton_->assignValue(fx.parameterValue(kDirection));
    frame_->addChild(directionButton_);
    interpolationButton_ = new ToggleButton(kInterpolationBounds, this, kInterpolation, interpolationSkin_);
    interpolationButton_->assignValue(fx.parameterValue(kInterpolation));
    frame_->addChild(interpolationButton_);

    // Style 0: white text centred in font 3 on a black box with a black outline.
    frequencyField_ = new TextEntryField(kFrequencyBounds, this, kCoarseFrequency, nullptr, nullptr, 0);
    frequencyField_->setTextFilter(frequencyTextFilter);
    readCoarseHz();
    readFineHz();
    showFrequency();
    frame_->addChild(frequencyField_);

    about_ = new SplashArea(kAboutHotSpot, this, kAboutTag, aboutPicture_, kAboutShown, {0, 0});
    frame_->addChild(about_);
    return openAnswer();
}

VerticalFader* VarispeedEditor::addFader(const ViewRect& bounds, std::int32_t parameter)
{
    auto* fader = new VerticalFader(bounds, this, parameter, bounds.top, bounds.top + kHandleTravel, handleSkin_,
                                    background_, {bounds.left, bounds.top}, FaderOriginBottom);
    fader->assignValue(effect()->parameterValue(parameter));
    fader->setHandleTransparent(true);
    frame_->addChild(fader);
    return fader;
}

void VarispeedEditor::closeEditor()
{
    // The frame releases the controls; a field still open for typing commits first.
    delete frame_;
    frame_ = nullptr;
    coarseFader_ = fineFader_ = depthFader_ = levelFader_ = nullptr;
    directionButton_ = interpolationButton_ = nullptr;
    frequencyField_ = nullptr;
    about_ = nullptr;
    releaseSkin(handleSkin_);
    releaseSkin(directionSkin_);
    releaseSkin(aboutPicture_);
    releaseSkin(interpolationSkin_);
}

// Called at idle on the editor's thread only (the effect merely flags the change), so
// the field's text is never written while the window may be drawing it. The value is
// read back from the effect: it is the latest one, whatever the thread that wrote it.
void VarispeedEditor::onParameterChanged(std::int32_t index, float value)
{
    if (!frame_)
        return;
    const float now = effect()->parameterValue(index);
    switch (index) {
    case kCoarseFrequency:
        coarseFader_->assignValue(now);
        readCoarseHz();
        showFrequency();
        break;
    case kFineFrequency:
        fineFader_->assignValue(now);
        readFineHz();
        showFrequency();
        break;
    case kDirection:
        directionButton_->assignValue(now);
        break;
    case kDepth:
        depthFader_->assignValue(now);
        break;
    case kLevel:
        levelFader_->assignValue(now);
        break;
    case kInterpolation:
        interpolationButton_->assignValue(now);
        break;
    default:
        break;
    }
    EditorBase::onParameterChanged(index, value);
}

void VarispeedEditor::controlChanged(PaintContext* context, ControlBase* control)
{
    EffectExtended& fx = *effect();
    // The field carries tag 0 like the coarse fader, so it is told apart by identity.
    if (control == frequencyField_) {
        char text[TextEntryField::kTextBytes];
        frequencyField_->copyText(text);
        const FrequencyParameters typed = typedFrequency(text);
        fx.automateParameter(kCoarseFrequency, typed.coarse);
        fx.automateParameter(kFineFrequency, typed.fine);
        // The effect only flags the change for the next idle, and not at all when the
        // values stay the same: the field shows the frequency now, in place of what
        // was typed.
        readCoarseHz();
        readFineHz();
        showFrequency();
        if (context)
            frequencyField_->refresh(context);
        return;
    }
    const std::int32_t tag = control->tagId();
    if (tag < kCoarseFrequency || tag > kInterpolation)
        return;
    fx.automateParameter(tag, control->currentValue());
    if (context)
        control->refresh(context);
}

void VarispeedEditor::readCoarseHz()
{
    coarseHz_ = effect()->parameterValue(kCoarseFrequency) * kEditorCoarseScaleHz;
}

void VarispeedEditor::readFineHz()
{
    fineHz_ = effect()->parameterValue(kFineFrequency) * 2.0f - 1.0f;
}

void VarispeedEditor::showFrequency()
{
    // Room for any float printed this way; a host's out-of-range value only makes it long.
    char text[64];
    std::snprintf(text, sizeof text, "%1.2f", static_cast<double>(coarseHz_ + fineHz_));
    frequencyField_->assignText(text);
}
