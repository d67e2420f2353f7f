// One picture of text and shapes against its golden PNG, so that any change in what the
// raster draws shows up as a picture to look at.
#include "platform/raster/RasterSurface.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace {

TEST(GoldenPicture, TextAndShapes)
{
    Canvas canvas = Canvas::blank(96, 40, false, 0xE0E0E0);
    RasterSurface surface(canvas);
    surface.setBrush(RgbaColor{40, 90, 200, 0});
    surface.ellipse({4, 4, 24, 20});
    surface.setPen({false, PenStyle::dot, 1, BlackColor});
    surface.moveTo({30, 4});
    surface.lineTo({90, 18});
    surface.setPen({false, PenStyle::solid, 3, RgbaColor{200, 30, 30, 0}});
    const ViewPoint zigzag[] = {{4, 34}, {14, 24}, {24, 34}};
    surface.polyline(zigzag, 3);
    surface.setPen({false, PenStyle::solid, 1, BlackColor});
    surface.pie({64, 2, 94, 22}, {94, 12}, {79, 2});
    FontSpec font;
    font.height = -12;
    font.face = "Arial";
    surface.setFont(font);
    surface.setBackgroundOpaque(false);
    surface.setTextColor(RgbaColor{20, 20, 60, 0});
    surface.drawText("Raster", {30, 22, 94, 38}, TextAlign::center);
    EXPECT_TRUE(matchesGolden(canvas, "raster_text_and_shapes"));
}

}  // namespace
