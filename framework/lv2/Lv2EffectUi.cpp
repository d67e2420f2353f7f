#include "Lv2EffectUi.h"

const LV2UI_Descriptor* Lv2EffectUi::descriptor()
{
    return nullptr;
}
