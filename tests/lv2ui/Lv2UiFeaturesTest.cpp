// Which of the host's features the interface takes: a window to open in, and resize and
// touch only when their functions are there.
#include "lv2/Lv2UiFeatures.h"

#include <gtest/gtest.h>

namespace {

// Entries that do nothing; the test only needs function pointers that are not null.
int resizeEntry(LV2UI_Feature_Handle, int, int)
{
    return 0;
}

void touchEntry(LV2UI_Feature_Handle, uint32_t, bool) {}

TEST(Lv2UiFeatures, TakesTheParentWindowAndTheResizeAndTouchFunctions)
{
    int window = 0;
    const LV2UI_Resize resize{nullptr, resizeEntry};
    const LV2UI_Touch touch{nullptr, touchEntry};
    const LV2_Feature parentFeature{LV2_UI__parent, &window};
    const LV2_Feature resizeFeature{LV2_UI__resize, const_cast<LV2UI_Resize*>(&resize)};
    const LV2_Feature touchFeature{LV2_UI__touch, const_cast<LV2UI_Touch*>(&touch)};
    const LV2_Feature idleFeature{LV2_UI__idleInterface, nullptr};
    // The features come shuffled, with an unrelated idle feature first, so read must scan the
    // whole null-terminated list by URI.
    const LV2_Feature* features[] = {&idleFeature, &touchFeature, &resizeFeature, &parentFeature, nullptr};
    const Lv2UiFeatures found = Lv2UiFeatures::read(features);
    // read returns the host's own structs, compared here by address.
    EXPECT_EQ(found.parent, &window);
    EXPECT_EQ(found.resize, &resize);
    EXPECT_EQ(found.touch, &touch);
}

TEST(Lv2UiFeatures, FindsNothingWhereTheHostOffersNothingUsable)
{
    const LV2UI_Resize resize{nullptr, nullptr};
    const LV2UI_Touch touch{nullptr, nullptr};
    const LV2_Feature noUri{nullptr, nullptr};
    const LV2_Feature parentFeature{LV2_UI__parent, nullptr};
    const LV2_Feature resizeFeature{LV2_UI__resize, const_cast<LV2UI_Resize*>(&resize)};
    const LV2_Feature touchFeature{LV2_UI__touch, const_cast<LV2UI_Touch*>(&touch)};
    const LV2_Feature emptyResize{LV2_UI__resize, nullptr};
    // Every entry here is unusable: one with no URI, a parent with no window, and resize and touch
    // structs whose functions are null.
    const LV2_Feature* withoutFunctions[] = {&noUri, &parentFeature, &resizeFeature, &touchFeature, nullptr};
    // A resize feature with no data at all.
    const LV2_Feature* withoutData[] = {&emptyResize, nullptr};
    const LV2_Feature* none[] = {nullptr};
    for (const LV2_Feature* const* features : {withoutFunctions, withoutData, none,
                                               static_cast<const LV2_Feature**>(nullptr)}) {
        const Lv2UiFeatures found = Lv2UiFeatures::read(features);
        EXPECT_EQ(found.parent, nullptr);
        EXPECT_EQ(found.resize, nullptr);
        EXPECT_EQ(found.touch, nullptr);
    }
}

}  // namespace
