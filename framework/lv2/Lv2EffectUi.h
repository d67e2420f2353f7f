// The effect's editor as an X11 user interface of the plug-in.
#pragma once

#include <lv2/ui/ui.h>

class Lv2EffectUi {
public:
    static const LV2UI_Descriptor* descriptor();
};
