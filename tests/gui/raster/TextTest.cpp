// Text: the font a face name resolves to, widths, and where drawText puts the ink.
#include "CanvasPicture.h"
#include "platform/raster/FontMatcher.h"
#include "platform/raster/RasterSurface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Builds a FontSpec with the given height and the Arial face, leaving its other fields at their
// defaults.
FontSpec arial(std::int32_t height)
{
    FontSpec font;
    font.height = height;
    font.face = "Arial";
    return font;
}

// The smallest rectangle holding every pixel that is not white.
ViewRect inkBounds(const Canvas& canvas)
{
    // Starts inverted, with left at the width and right at 0, so each inked pixel widens it; an
    // all-white canvas returns it unchanged, with left past right.
    ViewRect r{canvas.width, canvas.height, 0, 0};
    for (std::int32_t y = 0; y < canvas.height; ++y) {
        for (std::int32_t x = 0; x < canvas.width; ++x) {
            if (canvas.at(x, y) != 0xFFFFFF) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                // Right and bottom are exclusive, one past the last inked pixel.
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
        }
    }
    return r;
}

// A surface with Arial at -12 and a transparent background over a white canvas.
struct TextCanvas {
    // Declared before surface, so it is built before the surface is constructed on it; 140x40
    // leaves room for the widest strings.
    Canvas canvas = whiteCanvas(140, 40);
    RasterSurface surface{canvas};
    TextCanvas()
    {
        surface.setFont(arial(-12));
        // With a transparent background only glyph ink leaves white, which inkBounds relies on.
        surface.setBackgroundOpaque(false);
    }
};

TEST(TextFont, ArialIsMetricCompatibleLiberationSans)
{
    // The resolved file is in path; a face asked for as Arial must resolve to a LiberationSans
    // file of matching weight and slant.
    const auto regular = matchFontFile(arial(-12));
    ASSERT_TRUE(regular.has_value());
    EXPECT_NE(regular->path.find("LiberationSans-Regular"), std::string::npos) << regular->path;
    FontSpec bold = arial(-12);
    bold.weight = 700;
    EXPECT_NE(matchFontFile(bold)->path.find("LiberationSans-Bold"), std::string::npos);
    FontSpec italic = arial(-12);
    italic.italic = true;
    EXPECT_NE(matchFontFile(italic)->path.find("LiberationSans-Italic"), std::string::npos);
    FontSpec symbol = arial(-12);
    symbol.face = "Symbol";
    // A Symbol face must resolve to some file too; which one is not checked.
    EXPECT_TRUE(matchFontFile(symbol).has_value());
}

TEST(TextWidth, IsTheSumOfStableAdvances)
{
    TextCanvas t;
    const std::int32_t hello = t.surface.textWidth("Hello");
    // Only a range is checked, so any font with ordinary proportions passes.
    EXPECT_GT(hello, 20);
    EXPECT_LT(hello, 40);
    EXPECT_EQ(t.surface.textWidth("Hello"), hello);
    std::int32_t sum = 0;
    for (const char* c : {"H", "e", "l", "l", "o"})
        sum += t.surface.textWidth(c);
    // Single letters add up to the whole word, so pairs of letters get no extra spacing.
    EXPECT_EQ(sum, hello) << "no kerning";
    EXPECT_EQ(t.surface.textWidth(""), 0);
    // Doubling the em must widen the text.
    t.surface.setFont(arial(-24));
    EXPECT_GT(t.surface.textWidth("Hello"), hello);
}

TEST(DrawText, AlignmentPlacesTheTextInItsRectangle)
{
    // 120 wide and 30 high, starting at column 10.
    const ViewRect rect{10, 5, 130, 35};
    TextCanvas left;
    left.surface.drawText("Hello", rect, TextAlign::left);
    const ViewRect ink = inkBounds(left.canvas);
    const std::int32_t width = left.surface.textWidth("Hello");
    EXPECT_GE(ink.left, rect.left);
    // The two pixels allow for the glyph's side bearing.
    EXPECT_LE(ink.left, rect.left + 2) << "the H starts at the rectangle's left";
    EXPECT_LE(ink.right, rect.left + width);

    // Centred and right-aligned text is the left-aligned picture moved across.
    const struct {
        TextAlign align;
        std::int32_t shift;
    } moved[] = {{TextAlign::center, (rect.width() - width) / 2}, {TextAlign::right, rect.width() - width}};
    for (const auto& m : moved) {
        TextCanvas t;
        t.surface.drawText("Hello", rect, m.align);
        // Each column x of the left-aligned picture must reappear at x + shift, compared up to the
        // rectangle's right edge.
        for (std::int32_t y = 0; y < 40; ++y)
            for (std::int32_t x = rect.left; x + m.shift < rect.right; ++x)
                ASSERT_EQ(t.canvas.at(x + m.shift, y), left.canvas.at(x, y)) << static_cast<int>(m.align);
    }
    TextCanvas right;
    right.surface.drawText("Hello", rect, TextAlign::right);
    EXPECT_LE(inkBounds(right.canvas).right, rect.right);
    EXPECT_GE(inkBounds(right.canvas).right, rect.right - 2) << "the o ends at the rectangle's right";
}

TEST(DrawText, CentresTheCellVertically)
{
    // Capitals sit above the baseline: their ink is centred a little above the cell's
    // middle, and moving the rectangle by two rows moves it by two.
    TextCanvas a;
    a.surface.drawText("HH", {0, 0, 140, 40}, TextAlign::left);
    const ViewRect inkA = inkBounds(a.canvas);
    // Forty rows put the middle at 20; three rows of slack cover capitals sitting above it.
    EXPECT_NEAR((inkA.top + inkA.bottom) / 2.0, 20.0, 3.0);
    TextCanvas b;
    b.surface.drawText("HH", {0, 2, 140, 42}, TextAlign::left);
    const ViewRect inkB = inkBounds(b.canvas);
    EXPECT_EQ(inkB.top, inkA.top + 2);
    EXPECT_EQ(inkB.bottom, inkA.bottom + 2);
}

TEST(DrawText, OpaqueBackgroundFillsTheTextCell)
{
    TextCanvas t;
    t.surface.setBackgroundOpaque(true);
    // 0xFF0000 goes in through fromColorRef and is read back unchanged from the canvas below.
    t.surface.setBackgroundColor(RgbaColor::fromColorRef(0xFF0000));
    t.surface.drawText("Hi", {4, 0, 140, 40}, TextAlign::left);
    // With an opaque background the cell itself is inked, so these bounds are the cell's, not the
    // glyphs'.
    const ViewRect cell = inkBounds(t.canvas);
    EXPECT_EQ(cell.left, 4);
    EXPECT_EQ(cell.width(), t.surface.textWidth("Hi"));
    // Arial's cell at an em of 12 pixels: ascent 11 and descent 3, centred in 40 rows.
    EXPECT_EQ(cell.height(), 14);
    // (40 - 14) / 2 gives 13 rows above the cell.
    EXPECT_EQ(cell.top, (40 - 14) / 2);
    EXPECT_EQ(t.canvas.at(cell.left, cell.top), 0xFF0000u);
}

TEST(DrawText, IsClippedToItsRectangle)
{
    TextCanvas t;
    // The string is far wider than the 10-pixel rectangle; its ink must stay inside columns 10 to
    // 19 yet not vanish.
    t.surface.drawText("Hello world", {10, 10, 20, 30}, TextAlign::left);
    const ViewRect ink = inkBounds(t.canvas);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 20);
    EXPECT_FALSE(ink.isEmpty());
}

TEST(DrawText, UnderlineRunsUnderTheWholeText)
{
    TextCanvas plain;
    plain.surface.drawText("ab", {0, 0, 140, 40}, TextAlign::left);
    TextCanvas underlined;
    FontSpec font = arial(-12);
    font.underline = true;
    underlined.surface.setFont(font);
    underlined.surface.drawText("ab", {0, 0, 140, 40}, TextAlign::left);
    const ViewRect plainInk = inkBounds(plain.canvas);
    const ViewRect ink = inkBounds(underlined.canvas);
    // The underline reaches at least as low as the plain glyphs' last row.
    EXPECT_GT(ink.bottom, plainInk.bottom - 1);
    EXPECT_EQ(ink.left, 0);
    // The underline spans the whole advance from column 0, which is wider than the glyph ink
    // alone.
    EXPECT_EQ(ink.right, underlined.surface.textWidth("ab"));
}

}  // namespace
