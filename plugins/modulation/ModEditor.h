// The editor of the tremolo and the auto-pan: a frequency fader with a display under it
// that switches tempo sync, four waveform buttons acting as one radio group, a host-sync
// button, depth and level faders, and an about picture behind a hot spot. The two
// plug-ins build it from the same code with their own colours and bitmaps.
#pragma once

#include "ModEditorColours.h"

#include "gui/ControlListener.h"
#include "gui/EditorBase.h"

#include <array>
#include <cstdint>

class ColouredFader;
class FrequencyDisplay;
class SkinBitmap;
class SplashArea;
class ToggleButton;

class ModEditor final : public EditorBase, public ControlListener {
public:
    // Bitmap resource IDs, the same in both libraries.
    enum Bitmap : std::int32_t {
        kBackgroundBitmap = 128,   // 300 x 200
        kHandleBitmap = 129,       // 19 x 9, the three faders' handle
        kWaveButtonBitmap = 130,   // 18 x 36: off above, on below
        kHostSyncBitmap = 131,     // 77 x 50: off above, on below
        kAboutBitmap = 132,        // 300 x 159
    };
    static constexpr std::int32_t kWaveButtonCount = 4;

    // Loads the background, which gives the editor rectangle.
    ModEditor(EffectExtended* effect, const ModEditorColours& colours);
    ~ModEditor() override;

    std::int32_t openEditor(void* parentWindow) override;
    void closeEditor() override;
    void onParameterChanged(std::int32_t index, float value) override;
    void controlChanged(PaintContext* context, ControlBase* control) override;

    // Lights the waveform button of waveChoice and puts the other three out.
    virtual void selectWaveToggle();

    std::int32_t waveChoice() const { return waveChoice_; }
    // The frequency as it was when tempo sync was last switched on from the display;
    // put back when it is switched off there.
    float savedFrequency() const { return savedFrequency_; }

private:
    // Makes the controls show parameter index as the effect holds it now.
    void showParameter(std::int32_t index);
    void releaseOpenBitmaps();

    ModEditorColours colours_;
    std::int32_t waveChoice_ = 0;
    float savedFrequency_;
    ColouredFader* frequencyFader_ = nullptr;
    FrequencyDisplay* frequencyDisplay_ = nullptr;
    std::array<ToggleButton*, kWaveButtonCount> waveButtons_{};
    ToggleButton* hostSyncButton_ = nullptr;
    ColouredFader* depthFader_ = nullptr;
    ColouredFader* levelFader_ = nullptr;
    SplashArea* splash_ = nullptr;
    SkinBitmap* background_;
    SkinBitmap* handle_ = nullptr;
    SkinBitmap* waveButtonSkin_ = nullptr;
    SkinBitmap* hostSyncSkin_ = nullptr;
    SkinBitmap* about_ = nullptr;
};
