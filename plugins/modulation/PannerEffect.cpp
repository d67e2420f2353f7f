#include "PannerEffect.h"

PannerEffect::PannerEffect(audioMasterCallback host) : ModulationEffect(host, "vorPan", kUniqueId)
{
    // The editor is created here, with the auto-pan's skin, once the modulation editor
    // exists; until then hosts show their own parameter view.
}

void PannerEffect::processAdding(float** inputs, float** outputs, std::int32_t frames)
{
    processWith<GainLaw, AddToOutput>(inputs, outputs, frames);
}

void PannerEffect::processOverwriting(float** inputs, float** outputs, std::int32_t frames)
{
    processWith<GainLaw, ReplaceOutput>(inputs, outputs, frames);
}
