// Each plug-in's editor drawn by the software raster, against golden pictures: at its
// defaults and with its about picture shown; and the bar under a fader's handle.
#include "ModEditorFixture.h"

#include "support/GoldenImage.h"

#include <cctype>

namespace {

using ModEditorPicture = ModEditorTest;

std::string goldenName(const char* suffix)
{
    std::string name = ::testing::TestWithParam<EditorCase>::GetParam().name;
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + "-editor-" + suffix;
}

TEST_P(ModEditorPicture, AtItsDefaults)
{
    open();
    EXPECT_TRUE(matchesGolden(picture(), goldenName("at-defaults")));
}

TEST_P(ModEditorPicture, WithTheAboutPictureShownAndClosedAgain)
{
    open();
    click(kAboutSplash);
    EXPECT_TRUE(matchesGolden(picture(), goldenName("about")));
    clickAt({150, 120});
    EXPECT_TRUE(matchesGolden(picture(), goldenName("at-defaults")));
}

// Pixels of the bar colour in one column of a fader, from row top to row bottom.
int barPixels(const HeadlessWindow& window, std::int32_t x, std::int32_t top, std::int32_t bottom, RgbaColor bar)
{
    int count = 0;
    for (std::int32_t y = top; y < bottom; ++y)
        count += window.pixel(x, y).sameRgb(bar) ? 1 : 0;
    return count;
}

TEST_P(ModEditorPicture, TheBarFillsFromUnderTheHandleToTheBottom)
{
    open();
    const RgbaColor bar = GetParam().colours.faderBar;
    HeadlessWindow& w = *window();
    // Level at 1: the handle at the top (rows 64 to 72), the bar on rows 73 to 163.
    for (std::int32_t x : {252, 261, 270}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(barPixels(w, x, 73, 164, bar), 91);
        EXPECT_FALSE(w.pixel(x, 72).sameRgb(bar));
        EXPECT_FALSE(w.pixel(x, 164).sameRgb(bar));
    }
    EXPECT_FALSE(w.pixel(251, 100).sameRgb(bar));
    EXPECT_FALSE(w.pixel(271, 100).sameRgb(bar));

    // Level at 0: the handle at the bottom and no bar above it.
    effect->setParameterValue(kLevel, 0.0f);
    idle();
    EXPECT_EQ(barPixels(w, 261, 64, 164, bar), 0);
}

INSTANTIATE_TEST_SUITE_P(PlugIns, ModEditorPicture, ::testing::Values(kTremoloCase, kPannerCase),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
