// The test editor: 240 x 160 pixels of background with a toggle (parameter 0), a fader
// (parameter 1) and its value in a readout, a framed readout with a shadow, a text field
// for a frequency (parameter 2 = hertz / 1000) and a splash hot spot in the corner.
#pragma once

#include "gui/ControlListener.h"
#include "gui/EditorBase.h"

class SkinBitmap;
class SplashArea;
class TextEntryField;
class ToggleButton;
class ValueReadout;
class VerticalFader;

class TestEditor final : public EditorBase, public ControlListener {
public:
    enum Bitmap : std::int32_t { kBackground = 128, kToggle = 129, kHandle = 130, kSplash = 131 };
    // The controls' places, for tests that click them.
    static constexpr ViewRect kToggleBounds{10, 10, 34, 34};
    static constexpr ViewRect kFaderBounds{50, 20, 66, 120};
    static constexpr ViewRect kValueBounds{80, 20, 180, 40};
    static constexpr ViewRect kFramedBounds{80, 50, 180, 70};
    static constexpr ViewRect kFrequencyBounds{80, 90, 180, 110};
    static constexpr ViewRect kSplashSpot{200, 130, 230, 150};
    static constexpr ViewRect kSplashShown{20, 20, 220, 140};

    explicit TestEditor(EffectExtended* effect);
    ~TestEditor() override;

    std::int32_t openEditor(void* parentWindow) override;
    void closeEditor() override;
    void onParameterChanged(std::int32_t index, float value) override;
    void controlChanged(PaintContext* context, ControlBase* control) override;

private:
    SkinBitmap* background_;
    SkinBitmap* toggleSkin_ = nullptr;
    SkinBitmap* handle_ = nullptr;
    SkinBitmap* splashPicture_ = nullptr;
    ToggleButton* toggle_ = nullptr;
    VerticalFader* fader_ = nullptr;
    ValueReadout* value_ = nullptr;
    ValueReadout* framed_ = nullptr;
    TextEntryField* frequency_ = nullptr;
    SplashArea* splash_ = nullptr;
};
