#include "PannerEffect.h"

#include "ModEditor.h"

#include "host/ModuleState.h"

#include <new>

PannerEffect::PannerEffect(audioMasterCallback host) : ModulationEffect(host, "vorPan", kUniqueId)
{
    // The editor registers itself with the effect, which owns it from then on.
    if (!new (std::nothrow) ModEditor(this, kPannerEditorColours))
        outOfMemory = true;
}

void PannerEffect::processAdding(float** inputs, float** outputs, std::int32_t frames)
{
    processWith<GainLaw, AddToOutput>(inputs, outputs, frames);
}

void PannerEffect::processOverwriting(float** inputs, float** outputs, std::int32_t frames)
{
    processWith<GainLaw, ReplaceOutput>(inputs, outputs, frames);
}
