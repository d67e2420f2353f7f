// What a paint context asks of the platform's device context for each drawing rule.
#include "GuiFixture.h"

#include "gui/OffscreenPaintContext.h"
#include "gui/SkinBitmap.h"

namespace {

using Lines = std::vector<std::string>;

// Each test gets a context on the editor's window, with the log cleared after making it, so only
// the test's own calls are seen.
class PaintContextCalls : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        openEditor();
        paint = context();
        log.clear();
    }
    std::unique_ptr<PaintContext> paint;
};

TEST_F(PaintContextCalls, StartsWithWhitePenBlackBrushAndTheFramesClip)
{
    log.clear();
    const auto fresh = context();
    // A new context sets the clip to the frame, copy mixing and a transparent background. It also
    // sets a white one-pixel solid pen, black brush and background, and white text; some settings
    // are sent twice.
    EXPECT_EQ(log, (Lines{"window: clip 0,0,200,150", "window: mix copy", "window: bkmode transparent",
                          "window: bkmode transparent", "window: pen solid 1 255/255/255",
                          "window: pen solid 1 255/255/255", "window: bkcolor 0/0/0", "window: brush 0/0/0",
                          "window: textcolor 255/255/255"}));
    EXPECT_EQ(fresh->clipArea(), (ViewRect{0, 0, 200, 150}));
    // The window origin is 100 across in screen coordinates. With no frame, the clip is a 1000 x
    // 1000 area from 0,0.
    EXPECT_EQ(fresh->windowOrigin().x, 100);
    const PaintContext loose(nullptr, nullptr, nullptr);
    EXPECT_EQ(loose.clipArea(), (ViewRect{0, 0, 1000, 1000}));
}

// Each Shape is one drawing rule: a description, what it draws on the context, and the exact calls
// expected.
struct Shape {
    const char* what;
    void (*draw)(PaintContext&);
    Lines calls;
};

void PrintTo(const Shape& shape, std::ostream* os)
{
    *os << shape.what;
}

class PaintContextShapes : public PaintContextCalls, public ::testing::WithParamInterface<Shape> {};

TEST_P(PaintContextShapes, BecomeTheseCalls)
{
    // The log was cleared in SetUp, so it holds only what draw produced.
    GetParam().draw(*paint);
    EXPECT_EQ(log, GetParam().calls);
}

// A fill starts one pixel inside the outline's top-left, so 10,10,20,20 becomes 11,11,20,20. An
// oval or arc outline reaches one pixel past the right and bottom, so 31,40 becomes 32,41, and an
// oval fill shifts the whole box by one. The oval outline starts and ends at the top centre,
// (10+31)/2 = 20, making a full arc. Fills drop the pen and restore the white one. Left text moves
// in one pixel, opaque text is switched back to transparent, and null text sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, PaintContextShapes,
    ::testing::Values(
        Shape{"outline of the closed rectangle", [](PaintContext& p) { p.outlineRect({10, 10, 20, 20}); },
              {"window: moveto 10,10", "window: lineto 20,10", "window: lineto 20,20", "window: lineto 10,20",
               "window: lineto 10,10"}},
        Shape{"fill inside the outline", [](PaintContext& p) { p.fillRectangle({10, 10, 20, 20}); },
              {"window: fillrect 11,11,20,20"}},
        Shape{"oval outline as a full arc from the top", [](PaintContext& p) { p.outlineOval({10, 20, 31, 40}); },
              {"window: arc 10,20,32,41 20,20 20,20"}},
        Shape{"oval fill with no pen", [](PaintContext& p) { p.fillOval({10, 20, 30, 40}); },
              {"window: pen null", "window: ellipse 11,21,31,41", "window: pen solid 1 255/255/255"}},
        Shape{"arc", [](PaintContext& p) { p.outlineArc({0, 0, 10, 10}, {10, 5}, {5, 0}); },
              {"window: arc 0,0,11,11 10,5 5,0"}},
        Shape{"pie with no pen", [](PaintContext& p) { p.fillPie({0, 0, 10, 10}, {10, 5}, {5, 0}); },
              {"window: pen null", "window: pie 1,1,10,10 10,5 5,0", "window: pen solid 1 255/255/255"}},
        Shape{"polygon with no pen",
              [](PaintContext& p) {
                  const ViewPoint points[] = {{0, 0}, {5, 0}, {5, 5}};
                  p.fillPolygonShape(points, 3);
              },
              {"window: pen null", "window: polygon 0,0 5,0 5,5", "window: pen solid 1 255/255/255"}},
        Shape{"dotted pen", [](PaintContext& p) { p.setPenStyle(1); }, {"window: pen dot 1 255/255/255"}},
        Shape{"any other pen style is solid", [](PaintContext& p) { p.setPenStyle(7); },
              {"window: pen solid 1 255/255/255"}},
        Shape{"the same raster mode twice changes nothing",
              [](PaintContext& p) {
                  // Only a change of mode is sent. Modes 0 and 5 both come out as copy, which the
                  // fresh context already uses, and the repeated 2 sends nothing.
                  p.setRasterMode(0);
                  p.setRasterMode(2);
                  p.setRasterMode(2);
                  p.setRasterMode(5);
              },
              {"window: mix notxor", "window: mix copy"}},
        Shape{"the brush is also the text background",
              [](PaintContext& p) { p.setBrushColor(RedColor); }, {"window: bkcolor 255/0/0", "window: brush 255/0/0"}},
        Shape{"reset clip goes back to the frame", [](PaintContext& p) { p.resetClipArea(); },
              {"window: clip 0,0,200,150"}},
        Shape{"left text starts one pixel in",
              [](PaintContext& p) { p.drawText("ab", {10, 10, 60, 30}, false, 0); },
              {"window: bkmode transparent", "window: text \"ab\" 11,10,60,30 left", "window: bkmode transparent"}},
        Shape{"centred opaque text", [](PaintContext& p) { p.drawText("ab", {10, 10, 60, 30}, true, 1); },
              {"window: bkmode opaque", "window: text \"ab\" 10,10,60,30 center", "window: bkmode transparent"}},
        Shape{"right text", [](PaintContext& p) { p.drawText("ab", {10, 10, 60, 30}, false, 2); },
              {"window: bkmode transparent", "window: text \"ab\" 10,10,60,30 right", "window: bkmode transparent"}},
        Shape{"no text draws nothing", [](PaintContext& p) { p.drawText(nullptr, {0, 0, 9, 9}); }, {}}),
    [](const ::testing::TestParamInfo<Shape>& info) {
        // gtest names allow only letters, digits and underscores, so every other character becomes
        // '_'.
        std::string name = info.param.what;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

struct FontCase {
    // The fields are the selectFont arguments, then the id and size the context keeps and the one
    // device call it should make.
    std::int32_t id, size, style;
    std::int32_t storedId, storedSize;
    const char* call;
};

TEST_F(PaintContextCalls, SelectFontFollowsItsTables)
{
    // IDs outside the table, such as 9 and -1, fall back to id 0. A size of 0 takes the table's
    // size, and the device call shows the size negated.
    const FontCase cases[] = {
        {9, 0, 0, 0, 12, "window: font Arial -12 700 swiss"},
        {-1, 0, 0, 0, 12, "window: font Arial -12 700 swiss"},
        {7, 0, 0, 7, 13, "window: font Symbol -13 400 decorative"},
        {3, 0, 0, 3, 12, "window: font Arial -12 400 swiss"},
        {1, 0, 1, 1, 18, "window: font Arial -18 700 swiss"},
        {6, 20, 2 | 4, 6, 20, "window: font Arial -20 400 italic underline swiss"},
    };
    for (const FontCase& c : cases) {
        log.clear();
        paint->selectFont(c.id, c.size, c.style);
        EXPECT_EQ(paint->fontId(), c.storedId) << c.call;
        EXPECT_EQ(paint->fontSize(), c.storedSize) << c.call;
        EXPECT_EQ(log, Lines{c.call});
    }
}

TEST_F(PaintContextCalls, PointerAndButtonsComeFromThePlatform)
{
    // Subtracting the window origin 100,50 from the screen pointer 130,70 gives 30,20; the button
    // and key bits pass through unchanged.
    platform.setPointer({130, 70});
    platform.setButtons(LeftButton | ShiftKey);
    ViewPoint point;
    paint->cursorInWindow(point);
    EXPECT_EQ(point.x, 30);
    EXPECT_EQ(point.y, 20);
    EXPECT_EQ(paint->buttonState(), LeftButton | ShiftKey);
}

TEST_F(PaintContextCalls, OffscreenFillsItselfAndCopiesOneBlock)
{
    // A 30 x 20 memory surface is filled inside a one-pixel outline drawn as four lines, and
    // blitTo then copies it in one call.
    OffscreenPaintContext offscreen(&frame(), 30, 20, GreyColor);
    EXPECT_EQ(offscreen.clipArea(), (ViewRect{0, 0, 30, 20}));
    EXPECT_EQ(linesWith("memory30x20: fillrect"), Lines{"memory30x20: fillrect 1,1,30,20"});
    EXPECT_EQ(linesWith("memory30x20: lineto").size(), 4u);
    log.clear();
    offscreen.blitTo(*paint, {50, 60, 80, 80}, {0, 0});
    EXPECT_EQ(log, Lines{"window: blit memory30x20 0,0 -> 50,60,80,80"});
}

TEST_F(PaintContextCalls, KeyedBlitUsesTheSystemCopyElseAMask)
{
    SkinBitmap* skin = new SkinBitmap(kHandle);
    // With the system keyed copy available, the skin is drawn in one call that carries the key
    // colour.
    skin->setKeyColor(RedColor);
    skin->blitKeyed(*paint, {5, 5, 20, 14}, {0, 0});
    EXPECT_EQ(log, Lines{"window: keyed bitmap130 0,0 -> 5,5,20,14 key 255/0/0"});

    log.clear();
    // Without it, a 15 x 9 mask is made by giving the bitmap the key as background and copying it
    // into the mask. Then xor, and, xor draw the bitmap through the mask, and the context's black
    // background and white text colour are put back.
    RecordingSurface::keyedAvailable = false;
    skin->blitKeyed(*paint, {5, 5, 20, 14}, {0, 0});
    EXPECT_EQ(log, (Lines{"window: bkcolor 255/255/255", "window: textcolor 0/0/0", "window: create mask15x9",
                          "bitmap130: bkcolor 255/0/0", "mask15x9: blit bitmap130 0,0 -> 0,0,15,9",
                          "window: blit xor bitmap130 0,0 -> 5,5,20,14", "window: blit and mask15x9 0,0 -> 5,5,20,14",
                          "window: blit xor bitmap130 0,0 -> 5,5,20,14", "window: bkcolor 0/0/0",
                          "window: textcolor 255/255/255"}));
    skin->release();
}

TEST_F(PaintContextCalls, MissingBitmapsDrawNothing)
{
    // ID 999 is not in the loader's table, so the bitmap has no pixels and each of the three blits
    // draws nothing.
    SkinBitmap* missing = new SkinBitmap(999);
    EXPECT_EQ(missing->pixelWidth(), 0);
    EXPECT_EQ(missing->pixelHeight(), 0);
    EXPECT_FALSE(missing->hasPixels());
    missing->blit(*paint, {0, 0, 10, 10}, {0, 0});
    missing->blitKeyed(*paint, {0, 0, 10, 10}, {0, 0});
    missing->blitBlended(*paint, {0, 0, 10, 10}, {0, 0}, 100);
    EXPECT_TRUE(log.empty());
    missing->release();
}

TEST_F(PaintContextCalls, BitmapsGoWithTheirLastReference)
{
    SkinBitmap* skin = new SkinBitmap(kBackground);
    EXPECT_EQ(skin->pixelWidth(), 200);
    // A new bitmap starts with one reference, and the loaded image is deleted only when that count
    // falls from 1, which bitmapsDeleted records.
    skin->retain();
    skin->release();
    EXPECT_EQ(bitmapsDeleted, 0);
    EXPECT_EQ(skin->refCount(), 1);
    skin->release();
    EXPECT_EQ(bitmapsDeleted, 1);
}

}  // namespace
