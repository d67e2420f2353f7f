// The two entries Linux hosts look up in the library: the plug-in and its editor.
#include "Lv2EffectPlugin.h"
#include "Lv2EffectUi.h"

extern "C" {

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index)
{
    return index == 0 ? Lv2EffectPlugin::descriptor() : nullptr;
}

LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index)
{
    return index == 0 ? Lv2EffectUi::descriptor() : nullptr;
}

}
