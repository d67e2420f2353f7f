// Wibbo's editor: on a 300 x 240 background, faders for the coarse and fine frequency,
// the depth and the level, buttons for the direction and the interpolation, a field that
// shows the modulation frequency and takes a typed one, and a hot spot that opens the
// about picture.
#pragma once

#include "gui/ControlListener.h"
#include "gui/EditorBase.h"

class SkinBitmap;
class SplashArea;
class TextEntryField;
class ToggleButton;
class VerticalFader;

class VarispeedEditor final : public EditorBase, public ControlListener {
public:
    enum Bitmap : std::int32_t {
        kBackgroundBitmap = 128,
        kDirectionBitmap = 129,
        kHandleBitmap = 130,
        kAboutBitmap = 131,
        kInterpolationBitmap = 132,
    };
    // The controls' places (left, top, right, bottom), in the order they are added.
    static constexpr ViewRect kCoarseBounds{27, 77, 59, 193};
    static constexpr ViewRect kFineBounds{77, 77, 109, 193};
    static constexpr ViewRect kDepthBounds{127, 77, 159, 193};
    static constexpr ViewRect kLevelBounds{248, 77, 280, 193};
    static constexpr ViewRect kDirectionBounds{169, 154, 233, 178};
    static constexpr ViewRect kInterpolationBounds{167, 184, 185, 202};
    static constexpr ViewRect kFrequencyBounds{184, 92, 224, 108};
    static constexpr ViewRect kAboutHotSpot{236, 4, 294, 32};
    // The about picture covers the editor below its top 40 pixels.
    static constexpr ViewRect kAboutShown{0, 40, 300, 240};
    static constexpr std::int32_t kAboutTag = 7;

    explicit VarispeedEditor(EffectExtended* effect);
    ~VarispeedEditor() override;

    std::int32_t openEditor(void* parentWindow) override;
    void closeEditor() override;
    void onParameterChanged(std::int32_t index, float value) override;
    void controlChanged(PaintContext* context, ControlBase* control) override;

private:
    VerticalFader* addFader(const ViewRect& bounds, std::int32_t parameter);
    // coarseHz and fineHz from the parameters as they are now.
    void readCoarseHz();
    void readFineHz();
    // The field's text: coarseHz + fineHz with two decimals.
    void showFrequency();

    SkinBitmap* background_;
    SkinBitmap* handleSkin_ = nullptr;
    SkinBitmap* directionSkin_ = nullptr;
    SkinBitmap* interpolationSkin_ = nullptr;
    SkinBitmap* aboutPicture_ = nullptr;
    VerticalFader* coarseFader_ = nullptr;
    VerticalFader* fineFader_ = nullptr;
    VerticalFader* depthFader_ = nullptr;
    VerticalFader* levelFader_ = nullptr;
    ToggleButton* directionButton_ = nullptr;
    ToggleButton* interpolationButton_ = nullptr;
    TextEntryField* frequencyField_ = nullptr;
    SplashArea* about_ = nullptr;
    float coarseHz_ = 0.0f;
    float fineHz_ = 0.0f;
};
