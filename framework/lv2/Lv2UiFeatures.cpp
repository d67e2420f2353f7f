/*
 * Collects the parent, resize and touch features from the host's list, keeping resize and touch
 * only when their function pointers are set.
 */
#include "Lv2UiFeatures.h"

#include "Lv2Uris.h"

Lv2UiFeatures Lv2UiFeatures::read(const LV2_Feature* const* features)
{
    Lv2UiFeatures found;
    // The parent's data is the window handle itself, stored without const.
    found.parent = const_cast<void*>(findLv2Feature(features, LV2_UI__parent));
    const auto* resize = static_cast<const LV2UI_Resize*>(findLv2Feature(features, LV2_UI__resize));
    if (resize && resize->ui_resize)
        found.resize = resize;
    const auto* touch = static_cast<const LV2UI_Touch*>(findLv2Feature(features, LV2_UI__touch));
    if (touch && touch->touch)
        found.touch = touch;
    return found;
}
