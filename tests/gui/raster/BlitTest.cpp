// Block transfers: the colour and monochrome conversions, the colour-keyed copy by both
// of the toolkit's ways, and the constant-opacity blend.
#include "CanvasPicture.h"
#include "platform/raster/RasterBitmap.h"
#include "platform/raster/RasterRoutines.h"
#include "platform/raster/RasterSurface.h"

#include <gtest/gtest.h>

namespace {

// Leaves the optional routines on, whatever a test turned off.
class Blit : public ::testing::Test {
protected:
    // The switches are set through static calls rather than on a surface, so a test that turns one
    // off would otherwise change the outcome of every test that runs after it.
    void TearDown() override
    {
        RasterRoutines::setTransparentBlit(true);
        RasterRoutines::setAlphaBlend(true);
    }
};

// A 4x3 source: white (the key) with red, green, blue and black pixels.
Canvas keyedSource()
{
    Canvas c = whiteCanvas(4, 3);
    // Pixels are 0x00BBGGRR colour references, the same way picture() reads them: 0x0000FF is red
    // and 0xFF0000 is blue.
    c.at(0, 0) = 0x0000FF;
    c.at(1, 1) = 0x00FF00;
    c.at(2, 1) = 0xFF0000;
    c.at(3, 2) = 0x000000;
    return c;
}

// The toolkit's way without the system's keyed copy: a mask, then invert, and, invert.
void maskedBlit(RasterSurface& target, const ViewRect& dest, RasterSurface& source, RgbaColor key)
{
    // The third argument asks for a monochrome surface, sized to the block rather than to the
    // source.
    auto mask = target.createMemorySurface(dest.width(), dest.height(), true);
    ASSERT_NE(mask, nullptr);
    // With the source's background set to the key, a colour-to-monochrome copy marks key pixels
    // white and every other pixel black, as ColourIntoMonochromeMarksTheBackgroundColourWhite
    // shows.
    source.setBackgroundColor(key);
    mask->blit({0, 0, dest.width(), dest.height()}, source, {0, 0}, BlitOp::copy);
    // A monochrome source drawn into colour takes white from the target's background colour and
    // black from its text colour, so these settings keep the mask white and black.
    target.setBackgroundColor(WhiteColor);
    target.setTextColor(BlackColor);
    // Invert is exclusive or. Where the mask is white the steps give d ^ s & all-ones ^ s = d,
    // which leaves the destination. Where the mask is black they give (d ^ s) & 0 ^ s = s, which
    // copies the source.
    target.blit(dest, source, {0, 0}, BlitOp::invert);
    target.blit(dest, *mask, {0, 0}, BlitOp::and_);
    target.blit(dest, source, {0, 0}, BlitOp::invert);
}

TEST_F(Blit, KeyedCopyGivesTheSamePictureBothWays)
{
    Canvas sourcePixels = keyedSource();
    RasterSurface source(sourcePixels);

    Canvas direct = Canvas::blank(8, 6, false, 0x808080);
    RasterSurface directSurface(direct);
    // The 4x3 source lands with its corner at (2,1), so the red source pixel at (0,0) ends up at
    // (2,1) in the picture below.
    ASSERT_TRUE(directSurface.transparentBlit({2, 1, 6, 4}, source, {0, 0}, WhiteColor));

    // With the routine off, transparentBlit must answer false and draw nothing, which leaves the
    // caller to fall back on maskedBlit.
    RasterRoutines::setTransparentBlit(false);
    Canvas masked = Canvas::blank(8, 6, false, 0x808080);
    RasterSurface maskedSurface(masked);
    EXPECT_FALSE(maskedSurface.transparentBlit({2, 1, 6, 4}, source, {0, 0}, WhiteColor));
    maskedBlit(maskedSurface, {2, 1, 6, 4}, source, WhiteColor);

    EXPECT_EQ(picture(direct, direct.bounds()),
              "????????\n"
              "??r?????\n"
              "???gb???\n"
              "?????#??\n"
              "????????\n"
              "????????\n");
    EXPECT_EQ(masked.pixels, direct.pixels);
    // Target pixel (3,1) takes source pixel (1,0), which is the white key, so the grey fill stays.
    EXPECT_EQ(direct.at(3, 1), 0x808080u) << "key-coloured pixels leave the background";
}

TEST_F(Blit, ColourIntoMonochromeMarksTheBackgroundColourWhite)
{
    Canvas sourcePixels = keyedSource();
    RasterSurface source(sourcePixels);
    // Only the green pixel at (1,1) matches the background colour, so it is the one white cell and
    // all the others are black.
    source.setBackgroundColor(RgbaColor::fromColorRef(0x00FF00));
    Canvas mask = Canvas::blank(4, 3, true);
    RasterSurface maskSurface(mask);
    maskSurface.blit({0, 0, 4, 3}, source, {0, 0}, BlitOp::copy);
    EXPECT_EQ(picture(mask, mask.bounds()),
              "####\n"
              "#.##\n"
              "####\n");
}

TEST_F(Blit, MonochromeIntoColourTakesTheTargetsColours)
{
    Canvas mask = Canvas::blank(3, 1, true);
    mask.at(1, 0) = 0xFFFFFF;
    RasterSurface maskSurface(mask);
    Canvas target = whiteCanvas(3, 1);
    RasterSurface targetSurface(target);
    targetSurface.setBackgroundColor(RgbaColor::fromColorRef(0x0000FF));
    targetSurface.setTextColor(RgbaColor::fromColorRef(0x00FF00));
    // The one white mask pixel takes the background colour, red (0x0000FF), and the black ones
    // take the text colour, green, which gives "grg".
    targetSurface.blit({0, 0, 3, 1}, maskSurface, {0, 0}, BlitOp::copy);
    EXPECT_EQ(picture(target, target.bounds()), "grg\n");
}

TEST_F(Blit, OperationsCombineSourceAndDestination)
{
    // Invert works as exclusive or, so 0xF0F000 ^ 0x0F0F0F = 0xFFFF0F, and the same colour on both
    // sides gives 0. The and_ case gives 0xF0FF00 & 0x0F0F0F = 0x000F00.
    struct Case {
        BlitOp op;
        std::uint32_t destination;
        std::uint32_t expected;
    };
    // The source is 0x0F0F0F throughout.
    const Case cases[] = {{BlitOp::copy, 0xF0F000, 0x0F0F0F},
                          {BlitOp::invert, 0xF0F000, 0xFFFF0F},
                          {BlitOp::invert, 0x0F0F0F, 0x000000},
                          {BlitOp::and_, 0xF0FF00, 0x000F00}};
    for (const Case& c : cases) {
        Canvas sourcePixels = Canvas::blank(2, 2, false, 0x0F0F0F);
        RasterSurface source(sourcePixels);
        Canvas target = Canvas::blank(2, 2, false, c.destination);
        RasterSurface targetSurface(target);
        targetSurface.blit({0, 0, 2, 2}, source, {0, 0}, c.op);
        EXPECT_EQ(target.at(1, 1), c.expected) << static_cast<int>(c.op);
    }
}

TEST_F(Blit, StaysInsideTheClipAndTheSource)
{
    Canvas sourcePixels = Canvas::blank(3, 3, false, 0x000000);
    RasterSurface source(sourcePixels);
    Canvas target = whiteCanvas(6, 6);
    RasterSurface targetSurface(target);
    targetSurface.setClipRect({0, 0, 6, 3});
    // The block reaches past the source's right edge and below the clip.
    targetSurface.blit({1, 1, 6, 6}, source, {1, 0}, BlitOp::copy);
    // Starting from source column 1 leaves only columns 1 and 2 of the 3-wide source, and the clip
    // ends at row 3, so only the 2x2 block at (1..2, 1..2) turns black.
    EXPECT_EQ(picture(target, target.bounds()),
              "......\n"
              ".##...\n"
              ".##...\n"
              "......\n"
              "......\n"
              "......\n");
}

TEST_F(Blit, SelectedBitmapIsTheBitmapsPixels)
{
    RasterBitmap bitmap(keyedSource());
    Canvas target = whiteCanvas(4, 3);
    RasterSurface targetSurface(target);
    // selectBitmap answers a surface over the bitmap's own pixels, so a copy of its whole area
    // must reproduce them exactly.
    auto selected = targetSurface.selectBitmap(bitmap);
    ASSERT_NE(selected, nullptr);
    targetSurface.blit({0, 0, 4, 3}, *selected, {0, 0}, BlitOp::copy);
    EXPECT_EQ(target.pixels, bitmap.canvas().pixels);
}

struct BlendCase {
    std::uint8_t opacity;
    std::uint32_t expected;
};

TEST_F(Blit, AlphaBlendMixesByTheOpacityRoundingToNearest)
{
    // Source channels 200, 0, 255 over 100, 255, 0.
    const BlendCase cases[] = {
        {0, 0x00FF64},
        {255, 0xFF00C8},
        // (200*128 + 100*127 + 127) / 255 = 150; (255*127 + 127) / 255 = 127; 128.
        {128, 0x807F96},
    };
    // The two ends fall out of the rounding formula exactly: opacity 255 gives (200*255 + 127) /
    // 255 = 200, the source, and opacity 0 gives (100*255 + 127) / 255 = 100, the destination.
    for (const BlendCase& c : cases) {
        Canvas sourcePixels = Canvas::blank(2, 2, false, 0xFF00C8);
        RasterSurface source(sourcePixels);
        Canvas target = Canvas::blank(2, 2, false, 0x00FF64);
        RasterSurface targetSurface(target);
        ASSERT_TRUE(targetSurface.alphaBlend({0, 0, 2, 2}, source, {0, 0}, c.opacity));
        EXPECT_EQ(target.at(0, 0), c.expected) << int(c.opacity);
    }
}

TEST_F(Blit, SwitchedOffRoutinesAnswerFalseAndDrawNothing)
{
    RasterRoutines::setAlphaBlend(false);
    RasterRoutines::setTransparentBlit(false);
    Canvas sourcePixels = Canvas::blank(2, 2, false, 0);
    RasterSurface source(sourcePixels);
    Canvas target = whiteCanvas(2, 2);
    RasterSurface targetSurface(target);
    EXPECT_FALSE(targetSurface.alphaBlend({0, 0, 2, 2}, source, {0, 0}, 255));
    EXPECT_FALSE(targetSurface.transparentBlit({0, 0, 2, 2}, source, {0, 0}, WhiteColor));
    // Neither call touched the target, so it is still all white.
    EXPECT_EQ(target.pixels, whiteCanvas(2, 2).pixels);
}

TEST_F(Blit, MemorySurfacesHaveTheirSizeOrNone)
{
    Canvas target = whiteCanvas(2, 2);
    RasterSurface surface(target);
    auto memory = surface.createMemorySurface(5, 7, false);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(static_cast<RasterSurface&>(*memory).canvas().width, 5);
    // A true third argument gives a monochrome canvas.
    EXPECT_TRUE(static_cast<RasterSurface&>(*surface.createMemorySurface(3, 3, true)).canvas().monochrome);
    // A zero or negative side, or a size as large as 100000 x 100000, answers null instead of a
    // surface.
    EXPECT_EQ(surface.createMemorySurface(0, 5, false), nullptr);
    EXPECT_EQ(surface.createMemorySurface(5, -1, false), nullptr);
    EXPECT_EQ(surface.createMemorySurface(100000, 100000, false), nullptr);
}

}  // namespace
