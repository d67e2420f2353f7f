// Filled shapes: ellipses, arcs and pies, polygons and flood fills.
#include "CanvasPicture.h"
#include "platform/raster/RasterSurface.h"

#include <gtest/gtest.h>

namespace {

// A white canvas and a surface drawing with a black pen and a red brush.
struct ShapeCanvas {
    // The canvas is declared before the surface, so it is built first; the surface is constructed
    // from it and needs it to exist.
    Canvas canvas = whiteCanvas(16, 16);
    RasterSurface surface{canvas};
    // The red brush shows as r in pictures and as 0x0000FF from at(); the pen is left as the
    // surface sets it, which the pictures show as black #.
    ShapeCanvas() { surface.setBrush(RedColor); }
    // Replaces the pen with one whose first field is true; the tests that call this expect only
    // brush pixels and no outline.
    void nullPen() { surface.setPen({true, PenStyle::solid, 1, BlackColor}); }
};

struct EllipseCase {
    const char* name;
    // Right and bottom are exclusive: {1, 1, 4, 4} is the 3x3 box covering columns and rows 1 to
    // 3.
    ViewRect box;
    // False makes the case call nullPen before drawing.
    bool pen;
    const char* expected;  // the box's pixels and one more row and column
};

TEST(Ellipse, SmallBoxesGiveTheseExactPixels)
{
    const EllipseCase cases[] = {
        // The four arms are the outline; the centre is inside it.
        {"3x3 is a plus", {1, 1, 4, 4}, true,
         ".#..\n"
         "#r#.\n"
         ".#..\n"
         "....\n"},
        {"5x5 is a square with its corners cut", {1, 1, 6, 6}, true,
         ".###..\n"
         "#rrr#.\n"
         "#rrr#.\n"
         "#rrr#.\n"
         ".###..\n"
         "......\n"},
        {"2x2 is a square", {1, 1, 3, 3}, true,
         "##.\n"
         "##.\n"
         "...\n"},
        {"7x4", {1, 1, 8, 5}, true,
         "..###...\n"
         "##rrr##.\n"
         "##rrr##.\n"
         "..###...\n"
         "........\n"},
        // Without a pen the fill is the ellipse of a box one pixel smaller.
        {"6x6 without pen", {1, 1, 7, 7}, false,
         ".rrr...\n"
         "rrrrr..\n"
         "rrrrr..\n"
         "rrrrr..\n"
         ".rrr...\n"
         ".......\n"
         ".......\n"},
    };
    // Each case draws on a fresh ShapeCanvas, so no earlier case leaves pixels behind.
    for (const EllipseCase& c : cases) {
        ShapeCanvas s;
        if (!c.pen)
            s.nullPen();
        s.surface.ellipse(c.box);
        // One extra column and row past the box make any ink beyond its right or bottom edge show;
        // for {1, 1, 4, 4} the picture covers 4x4 pixels.
        const ViewRect shown{c.box.left, c.box.top, c.box.right + 1, c.box.bottom + 1};
        EXPECT_EQ(picture(s.canvas, shown), c.expected) << c.name;
        // Every box starts at (1, 1), so the corner pixel lies above and left of it and must stay
        // white.
        EXPECT_EQ(s.canvas.at(0, 0), 0xFFFFFFu) << c.name;
    }
}

TEST(Ellipse, IsSymmetricAndKeepsInsideItsBox)
{
    // Widths 1, 4, 7, 10, 13 and heights 1, 3, 5, 7, 9, 11, 13; the largest box ends at 14, inside
    // the 16-pixel canvas.
    for (std::int32_t w = 1; w <= 13; w += 3) {
        for (std::int32_t h = 1; h <= 13; h += 2) {
            ShapeCanvas s;
            s.surface.ellipse({1, 1, 1 + w, 1 + h});
            for (std::int32_t y = 0; y < 16; ++y) {
                for (std::int32_t x = 0; x < 16; ++x) {
                    const std::uint32_t p = s.canvas.at(x, y);
                    const bool inBox = x >= 1 && x < 1 + w && y >= 1 && y < 1 + h;
                    // Outside the box every pixel must be white; inside, column x must equal its
                    // mirror w + 1 - x, so for w = 4 columns 1 and 4 match, as do 2 and 3. Only
                    // left-right symmetry is checked.
                    if (!inBox)
                        ASSERT_EQ(p, 0xFFFFFFu) << w << "x" << h << " at " << x << "," << y;
                    else
                        ASSERT_EQ(p, s.canvas.at(w + 1 - x, y)) << w << "x" << h << " at " << x << "," << y;
                }
            }
            // The box's middle row and column reach its edges.
            EXPECT_NE(s.canvas.at(1, 1 + (h - 1) / 2), 0xFFFFFFu) << w << "x" << h;
            // The middle column 1 + (w - 1) / 2 must be inked on the top row; for w = 4 that is
            // column 2.
            EXPECT_NE(s.canvas.at(1 + (w - 1) / 2, 1), 0xFFFFFFu) << w << "x" << h;
        }
    }
}

TEST(Arc, EqualEndsDrawTheEllipsesOutline)
{
    const ViewRect boxes[] = {{1, 1, 4, 4}, {2, 3, 13, 9}, {0, 0, 16, 16}, {4, 1, 9, 15}};
    for (const ViewRect& box : boxes) {
        ShapeCanvas outline;
        // A white brush fills the inside with the canvas colour, leaving only the pen's outline to
        // compare with the arc.
        outline.surface.setBrush(WhiteColor);
        outline.surface.ellipse(box);
        ShapeCanvas arc;
        // Start and end are the same top-middle point; for {2, 3, 13, 9} that is (7, 3). Equal
        // ends must draw the whole outline.
        const ViewPoint top{box.left + box.width() / 2, box.top};
        arc.surface.arc(box, top, top);
        EXPECT_EQ(picture(arc.canvas, arc.canvas.bounds()), picture(outline.canvas, outline.canvas.bounds()))
            << box.left << "," << box.top << "," << box.right << "," << box.bottom;
    }
}

TEST(Arc, RunsCounterClockwiseFromStartToEnd)
{
    // Box 0..10: centre (5, 5). East to north is the upper right quarter; north to east
    // the other three.
    ShapeCanvas quarter;
    // East (10, 5) to north (5, 0), counter-clockwise, is the upper right quarter of the circle
    // centred at (5, 5).
    quarter.surface.arc({0, 0, 11, 11}, {10, 5}, {5, 0});
    ShapeCanvas rest;
    rest.surface.arc({0, 0, 11, 11}, {5, 0}, {10, 5});
    ShapeCanvas whole;
    whole.surface.arc({0, 0, 11, 11}, {5, 0}, {5, 0});
    for (std::int32_t y = 0; y < 16; ++y) {
        for (std::int32_t x = 0; x < 16; ++x) {
            // Arcs draw with the pen only, so black (0) marks an arc pixel.
            const bool inQuarter = quarter.canvas.at(x, y) == 0;
            const bool inRest = rest.canvas.at(x, y) == 0;
            if (inQuarter) {
                // Quarter pixels may touch the axes x = 5 and y = 5 but never cross into another
                // quarter.
                EXPECT_TRUE(x >= 5 && y <= 5) << x << "," << y;
            }
            if (inRest) {
                // The other three quarters may share the axes but never enter the open upper right
                // quarter.
                EXPECT_FALSE(x > 5 && y < 5) << x << "," << y;
            }
            // Together the two arcs give exactly the pixels of the full outline, no more and no
            // fewer.
            EXPECT_EQ(inQuarter || inRest, whole.canvas.at(x, y) == 0) << x << "," << y;
        }
    }
    // Both endpoints belong to the quarter arc.
    EXPECT_EQ(quarter.canvas.at(10, 5), 0u);
    EXPECT_EQ(quarter.canvas.at(5, 0), 0u);
}

TEST(Pie, FillsTheWedgeAndOutlinesItWithTheRadials)
{
    ShapeCanvas s;
    // The same wedge as the quarter arc: the pen draws the curve and the radials along row 5 and
    // column 5, and the brush fills between them.
    s.surface.pie({0, 0, 11, 11}, {10, 5}, {5, 0});
    EXPECT_EQ(picture(s.canvas, {0, 0, 12, 12}),
              ".....##.....\n"
              ".....#r##...\n"
              ".....#rrr#..\n"
              ".....#rrr#..\n"
              ".....#rrrr#.\n"
              ".....######.\n"
              "............\n"
              "............\n"
              "............\n"
              "............\n"
              "............\n"
              "............\n");
}

TEST(Pie, WithoutPenFillsOnlyTheWedge)
{
    ShapeCanvas s;
    s.nullPen();
    // A twelve-pixel box with the start at (11, 5) and the end at (5, 0) still gives the upper
    // right wedge.
    s.surface.pie({0, 0, 12, 12}, {11, 5}, {5, 0});
    for (std::int32_t y = 0; y < 16; ++y)
        for (std::int32_t x = 0; x < 16; ++x)
            if (s.canvas.at(x, y) != 0xFFFFFF) {
                // Without a pen, every non-white pixel must lie in columns 5 to 10 and rows 0 to
                // 5.
                EXPECT_TRUE(x >= 5 && y <= 5 && x < 11) << x << "," << y;
            }
    // (8, 2) is inside the wedge and holds the brush's 0x0000FF.
    EXPECT_EQ(s.canvas.at(8, 2), 0x0000FFu);
}

TEST(Polygon, WithoutPenFillsLeftAndTopEdgesOnly)
{
    ShapeCanvas s;
    s.nullPen();
    const ViewPoint square[] = {{2, 2}, {6, 2}, {6, 5}, {2, 5}};
    // With corners at x 2 and 6 and y 2 and 5, the fill covers columns 2 to 5 and rows 2 to 4, so
    // the right column and bottom row on the edges stay white.
    s.surface.polygon(square, 4);
    EXPECT_EQ(picture(s.canvas, {1, 1, 8, 7}),
              ".......\n"
              ".rrrr..\n"
              ".rrrr..\n"
              ".rrrr..\n"
              ".......\n"
              ".......\n");
}

TEST(Polygon, AlternateRuleLeavesTheInnerLoopEmpty)
{
    ShapeCanvas s;
    s.nullPen();
    // An outer and an inner square traced the same way round, joined by one edge walked
    // both ways: the winding rule would fill the hole, the alternate rule does not.
    const ViewPoint ring[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0}, {2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}};
    // The outer square 0..8 fills columns and rows 0 to 7; the hole 2..6 leaves columns and rows 2
    // to 5 white, by the same left-and-top rule.
    s.surface.polygon(ring, 10);
    EXPECT_EQ(picture(s.canvas, {0, 0, 9, 9}),
              "rrrrrrrr.\n"
              "rrrrrrrr.\n"
              "rr....rr.\n"
              "rr....rr.\n"
              "rr....rr.\n"
              "rr....rr.\n"
              "rrrrrrrr.\n"
              "rrrrrrrr.\n"
              ".........\n");
}

TEST(Polygon, WithPenOutlinesTheClosedPath)
{
    ShapeCanvas s;
    const ViewPoint triangle[] = {{1, 1}, {7, 1}, {1, 7}};
    // The pen draws all three edges, including the closing diagonal from (7, 1) to (1, 7), and red
    // fills only the pixels strictly between them.
    s.surface.polygon(triangle, 3);
    EXPECT_EQ(picture(s.canvas, {0, 0, 9, 9}),
              ".........\n"
              ".#######.\n"
              ".#rrrr#..\n"
              ".#rrr#...\n"
              ".#rr#....\n"
              ".#r#.....\n"
              ".##......\n"
              ".#.......\n"
              ".........\n");
}

TEST(FloodFill, StopsAtTheBorderAndTheClip)
{
    ShapeCanvas s;
    const ViewPoint border[] = {{2, 2}, {10, 2}, {10, 10}, {2, 10}, {2, 2}};
    // Repeating (2, 2) closes the square, so the black border covers columns and rows 2 to 10.
    s.surface.polyline(border, 5);
    // Seeded inside, the fill spreads over white pixels until the black border stops it.
    s.surface.floodFill({5, 5});
    for (std::int32_t y = 0; y < 16; ++y) {
        for (std::int32_t x = 0; x < 16; ++x) {
            // Inside is strictly between 2 and 10, the border is the ring at 2 and 10, and
            // everything else must stay white.
            const bool inside = x > 2 && x < 10 && y > 2 && y < 10;
            const bool onBorder = !inside && x >= 2 && x <= 10 && y >= 2 && y <= 10;
            const std::uint32_t expected = inside ? 0x0000FF : onBorder ? 0x000000 : 0xFFFFFF;
            ASSERT_EQ(s.canvas.at(x, y), expected) << x << "," << y;
        }
    }
    ShapeCanvas clipped;
    // Only rows 0 to 3 can be painted.
    clipped.surface.setClipRect({0, 0, 16, 4});
    // The whole canvas is white, so the fill could spread everywhere; the clip stops it after row
    // 3, leaving (15, 4) white.
    clipped.surface.floodFill({1, 1});
    EXPECT_EQ(clipped.canvas.at(15, 3), 0x0000FFu);
    EXPECT_EQ(clipped.canvas.at(15, 4), 0xFFFFFFu);
    clipped.surface.floodFill({1, 8});
    EXPECT_EQ(clipped.canvas.at(1, 8), 0xFFFFFFu) << "a seed outside the clip fills nothing";
}

}  // namespace
