#include "TremoloEffect.h"

#include "ModEditor.h"

#include "host/ModuleState.h"

#include <new>

TremoloEffect::TremoloEffect(audioMasterCallback host) : ModulationEffect(host, "vorTrem", kUniqueId)
{
    // The editor registers itself with the effect, which owns it from then on.
    if (!new (std::nothrow) ModEditor(this, kTremoloEditorColours))
        outOfMemory = true;
}

void TremoloEffect::processAdding(float** inputs, float** outputs, std::int32_t frames)
{
    processWith<GainLaw, AddToOutput>(inputs, outputs, frames);
}

void TremoloEffect::processOverwriting(float** inputs, float** outputs, std::int32_t frames)
{
    processWith<GainLaw, ReplaceOutput>(inputs, outputs, frames);
}
