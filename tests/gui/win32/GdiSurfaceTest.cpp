// GDI drawing through GdiSurface into memory surfaces, read back pixel by pixel.
#include "platform/win32/gui/GdiSurface.h"
#include "platform/win32/gui/Win32GuiPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr RgbaColor Blue{0, 0, 255, 0};
constexpr RgbaColor Green{0, 255, 0, 0};
constexpr RgbaColor Magenta{255, 0, 255, 0};

// On failure all four channels are printed, alpha included.
void expectColor(const DrawingSurface& surface, ViewPoint p, RgbaColor expected)
{
    const RgbaColor actual = surface.pixel(p);
    EXPECT_TRUE(actual == expected) << "at (" << p.x << ", " << p.y << "): " << int(actual.red) << ","
                                    << int(actual.green) << "," << int(actual.blue) << "," << int(actual.alpha);
}

class GdiSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A null window gives a screen surface, used only to create memory surfaces. The target is
        // filled white first, so untouched pixels read as white.
        screen_ = GdiSurface::forWindow(nullptr);
        ASSERT_NE(screen_, nullptr);
        target_ = screen_->createMemorySurface(16, 16, false);
        ASSERT_NE(target_, nullptr);
        fill(*target_, ViewRect{0, 0, 16, 16}, WhiteColor);
    }

    // A failed ASSERT inside this void helper leaves only the helper. The calling test keeps
    // running.
    static void fill(DrawingSurface& surface, const ViewRect& rect, RgbaColor color)
    {
        ASSERT_TRUE(surface.setBrush(color));
        surface.fillRect(rect);
    }

    std::unique_ptr<GdiSurface> screen_;
    std::unique_ptr<DrawingSurface> target_;
};

TEST_F(GdiSurfaceTest, OutlinesFillsAndReadsPixels)
{
    PenSpec pen;
    pen.color = RedColor;
    target_->setPen(pen);
    // The five points close a square from 2,2 to 12,12, and its inside stays white.
    const ViewPoint outline[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}, {2, 2}};
    target_->polyline(outline, 5);
    expectColor(*target_, {2, 2}, RedColor);
    expectColor(*target_, {12, 7}, RedColor);
    expectColor(*target_, {7, 12}, RedColor);
    expectColor(*target_, {7, 7}, WhiteColor);

    // Half-open: the right column and bottom row stay as they were.
    fill(*target_, ViewRect{4, 4, 8, 8}, Blue);
    expectColor(*target_, {4, 4}, Blue);
    expectColor(*target_, {7, 7}, Blue);
    expectColor(*target_, {8, 8}, WhiteColor);

    // The flood stops at the red outline.
    ASSERT_TRUE(target_->setBrush(Green));
    // The fill starts inside the outline and covers the white inside that is left. It does not
    // reach the blue square or the area outside.
    target_->floodFill({10, 10});
    expectColor(*target_, {10, 10}, Green);
    expectColor(*target_, {3, 11}, Green);
    expectColor(*target_, {5, 5}, Blue);
    expectColor(*target_, {12, 12}, RedColor);
    expectColor(*target_, {14, 14}, WhiteColor);

    target_->setPixel({15, 0}, Magenta);
    expectColor(*target_, {15, 0}, Magenta);
    // Reads off the surface, including negative coordinates, give black.
    expectColor(*target_, {16, 0}, BlackColor);
    expectColor(*target_, {-1, 3}, BlackColor);
}

TEST_F(GdiSurfaceTest, PolylineOfManyPointsAndClip)
{
    PenSpec pen;
    pen.color = Blue;
    target_->setPen(pen);
    // More points than fit on the stack.
    ViewPoint zigzag[40];
    for (int i = 0; i < 40; ++i)
        zigzag[i] = ViewPoint{i % 2 == 0 ? 0 : 15, i / 3};
    target_->polyline(zigzag, 40);
    expectColor(*target_, {0, 0}, Blue);

    fill(*target_, ViewRect{0, 0, 16, 16}, WhiteColor);
    // The clip is half-open: 2 through 5 are painted and 6 is not.
    target_->setClipRect(ViewRect{2, 2, 6, 6});
    fill(*target_, ViewRect{0, 0, 16, 16}, Green);
    expectColor(*target_, {2, 2}, Green);
    expectColor(*target_, {5, 5}, Green);
    expectColor(*target_, {6, 6}, WhiteColor);
    expectColor(*target_, {1, 1}, WhiteColor);
}

TEST_F(GdiSurfaceTest, StateReadsBack)
{
    target_->setTextColor(RedColor);
    target_->setBackgroundColor(Blue);
    // Setting the text and background colours draws nothing.
    expectColor(*target_, {0, 0}, WhiteColor);
    EXPECT_TRUE(target_->textColor() == RedColor);
    EXPECT_TRUE(target_->backgroundColor() == Blue);

    FontSpec font;
    font.height = -12;
    font.face = "Arial";
    target_->setFont(font);
    EXPECT_GT(target_->textWidth("WWWW"), target_->textWidth("W"));
    EXPECT_EQ(target_->textWidth(""), 0);
}

// The grey target gets a 4x4 magenta source with one green and one blue pixel. Magenta serves as
// the key colour.
class KeyedBlitTest : public GdiSurfaceTest {
protected:
    void SetUp() override
    {
        GdiSurfaceTest::SetUp();
        fill(*target_, ViewRect{0, 0, 16, 16}, GreyColor);
        source_ = screen_->createMemorySurface(4, 4, false);
        ASSERT_NE(source_, nullptr);
        fill(*source_, ViewRect{0, 0, 4, 4}, Magenta);
        source_->setPixel({1, 1}, Green);
        source_->setPixel({2, 3}, Blue);
    }

    // Key pixels must let the grey show through, and every other pixel must arrive unchanged.
    void expectKeyedResult(ViewPoint at)
    {
        expectColor(*target_, {at.x + 0, at.y + 0}, GreyColor);
        expectColor(*target_, {at.x + 1, at.y + 1}, Green);
        expectColor(*target_, {at.x + 2, at.y + 3}, Blue);
        expectColor(*target_, {at.x + 3, at.y + 3}, GreyColor);
    }

    std::unique_ptr<DrawingSurface> source_;
};

TEST_F(KeyedBlitTest, SystemTransparentBlit)
{
    Win32GuiPlatform platform;
    // The routines are kept in scope during the blit, and the test stops if none are found.
    auto routines = platform.resolveDrawingRoutines();
    ASSERT_NE(routines, nullptr);
    ASSERT_TRUE(target_->transparentBlit(ViewRect{5, 6, 9, 10}, *source_, {0, 0}, Magenta));
    expectKeyedResult({5, 6});
}

TEST_F(KeyedBlitTest, MaskMethod)
{
    // Once the mask is drawn onto the colour target, its white 1 bits take the background colour
    // and its black 0 bits the text colour, so the colours are set to white and black first.
    target_->setBackgroundColor(WhiteColor);
    target_->setTextColor(BlackColor);
    auto mask = target_->createMemorySurface(4, 4, true);
    ASSERT_NE(mask, nullptr);
    // White where the source shows the key.
    source_->setBackgroundColor(Magenta);
    mask->blit(ViewRect{0, 0, 4, 4}, *source_, {0, 0}, BlitOp::copy);
    expectColor(*mask, {0, 0}, WhiteColor);
    expectColor(*mask, {1, 1}, BlackColor);

    const ViewRect dest{3, 2, 7, 6};
    // The steps are XOR with the source, AND with the mask, then XOR with the source again. Where
    // the mask is white the two XORs cancel and the grey comes back; where it is black the AND
    // clears the pixel and the second XOR leaves the source pixel.
    target_->blit(dest, *source_, {0, 0}, BlitOp::invert);
    target_->blit(dest, *mask, {0, 0}, BlitOp::and_);
    target_->blit(dest, *source_, {0, 0}, BlitOp::invert);
    expectKeyedResult({3, 2});
}

TEST_F(KeyedBlitTest, AlphaBlend)
{
    Win32GuiPlatform platform;
    auto routines = platform.resolveDrawingRoutines();
    // At opacity 255 the source is copied exactly.
    ASSERT_TRUE(target_->alphaBlend(ViewRect{0, 0, 4, 4}, *source_, {0, 0}, 255));
    expectColor(*target_, {0, 0}, Magenta);
    expectColor(*target_, {1, 1}, Green);

    fill(*target_, ViewRect{0, 0, 16, 16}, BlackColor);
    ASSERT_TRUE(target_->alphaBlend(ViewRect{0, 0, 4, 4}, *source_, {0, 0}, 128));
    const RgbaColor half = target_->pixel({1, 1});
    EXPECT_EQ(half.red, 0);
    // Green at 128 over black should come out near 128, and up to 2 either way is allowed for
    // rounding.
    EXPECT_LE(std::abs(half.green - 128), 2);
    EXPECT_EQ(half.blue, 0);
}

}  // namespace
