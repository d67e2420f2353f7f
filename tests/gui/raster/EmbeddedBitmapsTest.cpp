// Bitmaps built into the test program by embed_bitmaps() (see CMakeLists.txt).
#include "platform/raster/EmbeddedBitmaps.h"
#include "platform/raster/RasterBitmap.h"

#include <gtest/gtest.h>

namespace {

// A reference dynamic_cast throws std::bad_cast if the bitmap is not a RasterBitmap, so a wrong
// type fails the test instead of reading the wrong pixels.
const Canvas& pixelsOf(const std::unique_ptr<PlatformBitmap>& bitmap)
{
    return dynamic_cast<const RasterBitmap&>(*bitmap).canvas();
}

TEST(EmbeddedBitmaps, AnswersEachBitmapByItsId)
{
    const auto redGreen = loadEmbeddedBitmap(101);
    ASSERT_NE(redGreen, nullptr);
    EXPECT_EQ(redGreen->width(), 2);
    EXPECT_EQ(redGreen->height(), 1);
    EXPECT_EQ(pixelsOf(redGreen).pixels, (std::vector<std::uint32_t>{0x0000FF, 0x00FF00}));

    const auto column = loadEmbeddedBitmap(102);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(pixelsOf(column).pixels, (std::vector<std::uint32_t>{0xFF0000, 0xFF0000, 0xFFFFFF}));
}

TEST(EmbeddedBitmaps, OnlyTheLow16BitsOfTheIdSelect)
{
    // The low 16 bits are still 102, and the height of 3 is that of the bitmap with id 102.
    const auto bitmap = loadEmbeddedBitmap(0x70000 | 102);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->height(), 3);
}

TEST(EmbeddedBitmaps, AnUnknownIdAnswersNull)
{
    // Both an id with no embedded bitmap and id 0 answer null.
    EXPECT_EQ(loadEmbeddedBitmap(103), nullptr);
    EXPECT_EQ(loadEmbeddedBitmap(0), nullptr);
}

}  // namespace
