// An effect with one editor holding every control the toolkit offers the plug-ins: a
// toggle, a fader, two readouts, a text entry field and a splash. It processes nothing.
#pragma once

#include "host/EffectExtended.h"

#include <array>
#include <atomic>

class TestEditorEffect final : public EffectExtended {
public:
    // Parameters, in order.
    enum : std::int32_t { kToggle, kFader, kFrequency, kParameterCount };

    explicit TestEditorEffect(audioMasterCallback host);

    void setParameterValue(std::int32_t index, float value) override;
    float parameterValue(std::int32_t index) override;
    void processAdding(float** inputs, float** outputs, std::int32_t frames) override;

private:
    std::array<std::atomic<float>, kParameterCount> values_{};
};
