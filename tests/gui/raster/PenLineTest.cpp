// One-pixel pen lines: end points left out, exact straight and diagonal lines, the tie
// rule, the dotted pattern, the mix modes and the clip.
#include "CanvasPicture.h"
#include "platform/raster/RasterSurface.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using PixelSet = std::set<std::pair<std::int32_t, std::int32_t>>;

// Collects every pixel that is exactly 0; the canvases start white, so this is the set of pixels
// the black pen drew.
PixelSet blackPixels(const Canvas& canvas)
{
    PixelSet pixels;
    for (std::int32_t y = 0; y < canvas.height; ++y)
        for (std::int32_t x = 0; x < canvas.width; ++x)
            if (canvas.at(x, y) == 0)
                pixels.insert({x, y});
    return pixels;
}

// Each call uses a new 24x24 white canvas and the surface's default pen, which every expected set
// here assumes draws black.
PixelSet drawLine(ViewPoint from, ViewPoint to, const ViewRect* clip = nullptr)
{
    Canvas canvas = whiteCanvas(24, 24);
    RasterSurface surface(canvas);
    if (clip != nullptr)
        surface.setClipRect(*clip);
    surface.moveTo(from);
    surface.lineTo(to);
    return blackPixels(canvas);
}

struct LineCase {
    const char* name;
    ViewPoint from;
    ViewPoint to;
    PixelSet expected;
};

TEST(PenLine, DrawsThePixelsUpToButNotIncludingTheEnd)
{
    // Tie example: from (2,2) to (6,4) the exact y at x = 3 is 2.5 and at x = 5 is 3.5, so they
    // take 2 and 3, and x = 4 hits 3 exactly. Reversed, x = 5 still gives 3, the smaller
    // coordinate. In the shallow case from (1,1) to (7,3) the exact y values 1.33, 1.67, 2, 2.33
    // and 2.67 round to 1, 2, 2, 2 and 3.
    const std::vector<LineCase> cases = {
        {"horizontal", {2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {"horizontal backwards", {6, 3}, {2, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        {"vertical", {4, 1}, {4, 4}, {{4, 1}, {4, 2}, {4, 3}}},
        {"vertical upwards", {4, 4}, {4, 1}, {{4, 4}, {4, 3}, {4, 2}}},
        {"diagonal", {1, 1}, {5, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"anti-diagonal", {5, 1}, {1, 5}, {{5, 1}, {4, 2}, {3, 3}, {2, 4}}},
        // Ties (the exact line half-way between two pixels) take the smaller coordinate.
        {"x-major ties", {2, 2}, {6, 4}, {{2, 2}, {3, 2}, {4, 3}, {5, 3}}},
        {"x-major ties reversed", {6, 4}, {2, 2}, {{6, 4}, {5, 3}, {4, 3}, {3, 2}}},
        {"y-major ties", {2, 2}, {4, 6}, {{2, 2}, {2, 3}, {3, 4}, {3, 5}}},
        {"y-major ties reversed", {4, 6}, {2, 2}, {{4, 6}, {3, 5}, {3, 4}, {2, 3}}},
        {"shallow", {1, 1}, {7, 3}, {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 3}}},
        {"single pixel", {3, 3}, {4, 3}, {{3, 3}}},
        {"no length", {3, 3}, {3, 3}, {}},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(drawLine(c.from, c.to), c.expected) << c.name;
}

TEST(PenLine, ALineAndItsReverseLightTheSamePixels)
{
    for (std::int32_t x = 0; x < 20; x += 3) {
        for (std::int32_t y = 0; y < 20; y += 2) {
            const ViewPoint a{2, 3};
            const ViewPoint b{x, y};
            PixelSet forward = drawLine(a, b);
            PixelSet backward = drawLine(b, a);
            // Each direction leaves out its own end point, so forward lacks b and backward lacks
            // a; adding them back must make the sets equal. When b equals a, both directions draw
            // nothing and nothing is added.
            if (x != a.x || y != a.y) {
                forward.insert({b.x, b.y});
                backward.insert({a.x, a.y});
            }
            EXPECT_EQ(forward, backward) << "to " << x << "," << y;
        }
    }
}

TEST(PenLine, AClippedLineDrawsTheUnclippedPixelsInsideTheClip)
{
    const ViewRect clips[] = {{5, 5, 12, 12}, {0, 7, 24, 9}, {9, 0, 10, 24}, {3, 14, 20, 22}};
    const std::pair<ViewPoint, ViewPoint> lines[] = {
        {{0, 0}, {23, 17}}, {{23, 2}, {1, 21}}, {{4, 22}, {9, 0}}, {{20, 20}, {0, 9}}, {{-30, 5}, {40, 15}}};
    for (const ViewRect& clip : clips) {
        for (const auto& line : lines) {
            PixelSet expected;
            // The expected pixels are those of the unclipped line that lie inside the clip, so
            // clipping may drop pixels but must never shift them; the last line starts and ends
            // off the canvas.
            for (const auto& p : drawLine(line.first, line.second))
                if (clip.contains({p.first, p.second}))
                    expected.insert(p);
            EXPECT_EQ(drawLine(line.first, line.second, &clip), expected)
                << line.first.x << "," << line.first.y << " to " << line.second.x << "," << line.second.y;
        }
    }
}

TEST(PenLine, TheToolkitsRectangleOutlineAndFillMeetWithoutOverlap)
{
    Canvas canvas = whiteCanvas(32, 32);
    RasterSurface surface(canvas);
    surface.setBrush(RedColor);
    surface.moveTo({10, 10});
    surface.lineTo({20, 10});
    surface.lineTo({20, 20});
    surface.lineTo({10, 20});
    surface.lineTo({10, 10});
    // Each lineTo leaves out its end, but the next segment starts on that pixel, and the last end
    // is the starting pixel already drawn. So the border is the full ring from 10 to 20, and the
    // fill's right and bottom edges of 20 stop just inside it.
    surface.fillRect({11, 11, 20, 20});
    for (std::int32_t y = 0; y < 32; ++y) {
        for (std::int32_t x = 0; x < 32; ++x) {
            const bool inBox = x >= 10 && x <= 20 && y >= 10 && y <= 20;
            const bool onBorder = inBox && (x == 10 || x == 20 || y == 10 || y == 20);
            const std::uint32_t expected = !inBox ? 0xFFFFFF : onBorder ? 0x000000 : 0x0000FF;
            ASSERT_EQ(canvas.at(x, y), expected) << x << "," << y;
        }
    }
}

TEST(PenLine, DottedPenDrawsThreeOnThreeOffAlongAPolyline)
{
    Canvas canvas = Canvas::blank(8, 8, false, 0x00FF00);
    RasterSurface surface(canvas);
    surface.setPen({false, PenStyle::dot, 1, BlackColor});
    const ViewPoint path[] = {{0, 0}, {4, 0}, {4, 6}};
    // The pattern carries on across the corner rather than restarting: x 0 to 2 are on, then x 3
    // and the corner (4,0) and (4,1) are off, then (4,2) to (4,4) are on and (4,5) is off. (4,6)
    // is the end point, so it is not drawn.
    surface.polyline(path, 3);
    // Opaque background: the gaps take the background colour (white).
    EXPECT_EQ(picture(canvas, {0, 0, 6, 7}),
              "###..g\n"
              "gggg.g\n"
              "gggg#g\n"
              "gggg#g\n"
              "gggg#g\n"
              "gggg.g\n"
              "gggggg\n");
}

TEST(PenLine, DottedPenLeavesTheGapsOnATransparentBackground)
{
    Canvas canvas = Canvas::blank(14, 1, false, 0x00FF00);
    RasterSurface surface(canvas);
    surface.setBackgroundOpaque(false);
    surface.setPen({false, PenStyle::dot, 1, BlackColor});
    surface.moveTo({0, 0});
    surface.lineTo({13, 0});
    // Pixels 0 to 12 are drawn as three on, three off; pixel 13 is the end point and keeps its
    // green.
    EXPECT_EQ(picture(canvas, canvas.bounds()), "###ggg###ggg#g\n");
}

TEST(PenLine, NullPenDrawsNothing)
{
    Canvas canvas = whiteCanvas(8, 8);
    RasterSurface surface(canvas);
    // The leading true makes this the null pen; the other tests pass false.
    surface.setPen({true, PenStyle::solid, 1, BlackColor});
    surface.moveTo({0, 0});
    surface.lineTo({7, 7});
    EXPECT_TRUE(blackPixels(canvas).empty());
}

TEST(PenLine, WidePenCoversItsWidthAcrossAHorizontalLine)
{
    for (std::int32_t width : {2, 3, 4, 5}) {
        Canvas canvas = whiteCanvas(30, 30);
        RasterSurface surface(canvas);
        surface.setPen({false, PenStyle::solid, width, BlackColor});
        surface.moveTo({10, 15});
        surface.lineTo({20, 15});
        std::int32_t rows = 0;
        // Only column 15 is counted. The number of black rows must equal the pen width, and the
        // line's own row 15 must be among them.
        for (std::int32_t y = 0; y < 30; ++y)
            rows += canvas.at(15, y) == 0 ? 1 : 0;
        EXPECT_EQ(rows, width) << "width " << width;
        EXPECT_EQ(canvas.at(15, 15), 0u) << "width " << width;
    }
}

struct MixCase {
    MixMode mode;
    std::uint32_t destination;
    std::uint32_t pen;
    std::uint32_t expected;
};

TEST(PenLine, MixModesCombinePenAndDestination)
{
    // mergePen is a bitwise or: 0x102030 | 0x010203 = 0x112233. notXorPen inverts the exclusive or
    // within 24 bits: 0x0F0F0F ^ 0xFF0000 = 0xF00F0F, which inverts to 0x0FF0F0.
    const MixCase cases[] = {
        {MixMode::copyPen, 0x123456, 0x00FF00, 0x00FF00},
        {MixMode::mergePen, 0x00FF00, 0x0000FF, 0x00FFFF},
        {MixMode::mergePen, 0x102030, 0x010203, 0x112233},
        {MixMode::notXorPen, 0x00FF00, 0x00FF00, 0xFFFFFF},
        {MixMode::notXorPen, 0xFFFFFF, 0x000000, 0x000000},
        {MixMode::notXorPen, 0x0F0F0F, 0xFF0000, 0x0FF0F0},
    };
    for (const MixCase& c : cases) {
        Canvas canvas = Canvas::blank(3, 3, false, c.destination);
        RasterSurface surface(canvas);
        surface.setMixMode(c.mode);
        surface.setPen({false, PenStyle::solid, 1, RgbaColor::fromColorRef(c.pen)});
        surface.setBrush(RgbaColor::fromColorRef(c.pen));
        surface.moveTo({0, 0});
        // The line leaves out its end, so it draws only (0,0), and (1,0) keeps the destination
        // colour.
        surface.lineTo({1, 0});
        const ViewPoint square[] = {{0, 1}, {2, 1}, {2, 3}, {0, 3}};
        // With the null pen, the polygon lays down only the brush fill, which covers (1,2).
        surface.setPen({true, PenStyle::solid, 1, BlackColor});
        surface.polygon(square, 4);
        surface.fillRect({2, 0, 3, 1});
        EXPECT_EQ(canvas.at(0, 0), c.expected) << "pen line, mode " << static_cast<int>(c.mode);
        EXPECT_EQ(canvas.at(1, 0), c.destination) << "end point";
        EXPECT_EQ(canvas.at(1, 2), c.expected) << "brush fill";
        EXPECT_EQ(canvas.at(2, 0), c.pen) << "fillRect ignores the mix mode";
    }
}

TEST(PenLine, NotXorTwiceRestoresThePicture)
{
    Canvas canvas = Canvas::blank(16, 16, false, 0x336699);
    const Canvas before = canvas;
    RasterSurface surface(canvas);
    surface.setMixMode(MixMode::notXorPen);
    surface.setPen({false, PenStyle::solid, 1, RgbaColor::fromColorRef(0xFFFFFF)});
    for (int pass = 0; pass < 2; ++pass) {
        // The path closes on its start, and because each segment leaves out its end point, no
        // joint is drawn twice in one pass.
        const ViewPoint path[] = {{1, 1}, {14, 3}, {9, 14}, {1, 1}};
        surface.polyline(path, 4);
    }
    EXPECT_EQ(canvas.pixels, before.pixels);
}

TEST(Clip, RestrictsFillsLinesAndPixels)
{
    Canvas canvas = whiteCanvas(12, 12);
    RasterSurface surface(canvas);
    surface.setClipRect({4, 4, 8, 8});
    surface.setBrush(RedColor);
    surface.fillRect({0, 0, 12, 12});
    surface.moveTo({0, 5});
    surface.lineTo({12, 5});
    // (2,2) lies outside the clip, so it stays white; (7,7) is inside it, so it turns black.
    surface.setPixel({2, 2}, BlackColor);
    surface.setPixel({7, 7}, BlackColor);
    EXPECT_EQ(picture(canvas, {2, 2, 10, 10}),
              "........\n"
              "........\n"
              "..rrrr..\n"
              "..####..\n"
              "..rrrr..\n"
              "..rrr#..\n"
              "........\n"
              "........\n");
}

TEST(Clip, IsCutToTheCanvasAndReadsStayBlackOutside)
{
    Canvas canvas = whiteCanvas(4, 4);
    RasterSurface surface(canvas);
    surface.setClipRect({-10, -10, 100, 100});
    surface.setBrush(RedColor);
    // The clip is cut to the 4x4 canvas, so the fill covers the whole canvas and nothing past its
    // edges.
    surface.fillRect({-5, -5, 50, 50});
    EXPECT_EQ(surface.pixel({3, 3}), RedColor);
    // Reading a pixel outside the canvas answers black rather than failing.
    EXPECT_EQ(surface.pixel({4, 0}), BlackColor);
    EXPECT_EQ(surface.pixel({-1, 0}), BlackColor);
}

}  // namespace
