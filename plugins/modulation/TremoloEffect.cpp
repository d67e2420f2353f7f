#include "TremoloEffect.h"

TremoloEffect::TremoloEffect(audioMasterCallback host) : ModulationEffect(host, "vorTrem", kUniqueId)
{
    // The editor is created here, with the tremolo's skin, once the modulation editor
    // exists; until then hosts show their own parameter view.
}

void TremoloEffect::processAdding(float** inputs, float** outputs, std::int32_t frames)
{
    processWith<GainLaw, AddToOutput>(inputs, outputs, frames);
}

void TremoloEffect::processOverwriting(float** inputs, float** outputs, std::int32_t frames)
{
    processWith<GainLaw, ReplaceOutput>(inputs, outputs, frames);
}
