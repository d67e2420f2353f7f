// The step delay's window: a keyboard whose twelve keys switch the key parameters, a
// row of sixteen step buttons, faders for Feedback and Level, four check boxes for the
// modes and a logo that shows the about picture. Each control's tag is its parameter's
// index; everything is drawn from the plug-in's bitmaps.
#pragma once

#include "StepDelayParameters.h"

#include "gui/ControlListener.h"
#include "gui/EditorBase.h"

#include <cstdint>

class ControlBase;
class SkinBitmap;
class SplashArea;

class StepDelayEditor final : public EditorBase, public ControlListener {
public:
    // Loads the background, which sets the editor rectangle, and holds it for life.
    explicit StepDelayEditor(EffectExtended* effect);
    ~StepDelayEditor() override;

    // Loads the control skins, builds the frame and the controls with the effect's
    // current values; answers 1.
    std::int32_t openEditor(void* parentWindow) override;
    // Destroys the frame with its controls and releases the control skins.
    void closeEditor() override;
    void onParameterChanged(std::int32_t index, float value) override;
    // The user changed a control: the value goes to the effect and the host.
    void controlChanged(PaintContext* context, ControlBase* control) override;

    // The control of a parameter while open; null while closed.
    ControlBase* control(std::int32_t index) const;
    SplashArea* aboutArea() const { return frame_ ? about_ : nullptr; }

private:
    enum Skin { kHandleSkin, kWhiteKeySkin, kBlackKeySkin, kStepSkin, kCheckBoxSkin, kAboutSkin, kSkinCount };

    void loadControlSkins();
    void addButton(std::int32_t tag, ViewPoint topLeft, SkinBitmap* skin);
    void addControl(ControlBase* control);
    void forgetControls();

    SkinBitmap* background_;
    SkinBitmap* skins_[kSkinCount] = {};
    ControlBase* controls_[kStepDelayParameterCount] = {};
    SplashArea* about_ = nullptr;
};
