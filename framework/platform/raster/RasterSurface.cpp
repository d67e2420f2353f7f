/*
 * Carries out the surface's drawing calls on a canvas of 32-bit pixels: each call turns its shape
 * into pixels, clips them to clip_ and writes them through paintPixel, fillRun or paintMask, which
 * mix with the current mode, while fillRect, setPixel and text write their colours directly. Pen
 * outlines go either through strokePath, which traces straight segments, or through strokePixels,
 * which takes a curve's outline pixels in drawing order. Pens wider than 1 become a PixelMask of
 * round strokes that is painted once. Ellipses and pies fill first and stroke after, leaving
 * outline pixels to the pen. Text goes through the realised RasterFont, and block transfers hand
 * the canvas, clip and converted colours to the blit routines.
 */
#include "RasterSurface.h"

#include "ArcSweep.h"
#include "BlockTransfer.h"
#include "DotPattern.h"
#include "EllipseShape.h"
#include "FloodFill.h"
#include "LineTrace.h"
#include "PixelMask.h"
#include "PixelMix.h"
#include "PolygonFill.h"
#include "RasterBitmap.h"
#include "RasterFont.h"
#include "RasterRoutines.h"
#include "Utf8Text.h"

#include <algorithm>
#include <cmath>

namespace {

// Memory surfaces and curved shapes larger than this on a side are not made or drawn.
constexpr std::int32_t MaxSide = 16384;

// False for an empty box or for a side over MaxSide, so an ellipse 20000 pixels wide draws nothing
// at all.
bool drawableBox(const ViewRect& box)
{
    return !box.isEmpty() && box.width() <= MaxSide && box.height() <= MaxSide;
}

// The smallest rectangle holding the points, grown by margin on every side.
ViewRect boundsOf(const ViewPoint* points, std::size_t count, std::int32_t margin)
{
    // Starts from the first point, so count must be at least 1; both callers return early on a
    // count below 2 or an empty vector.
    ViewRect r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (std::size_t i = 1; i < count; ++i) {
        r.left = std::min(r.left, points[i].x);
        r.top = std::min(r.top, points[i].y);
        r.right = std::max(r.right, points[i].x);
        r.bottom = std::max(r.bottom, points[i].y);
    }
    // Right and bottom are exclusive, hence the +1: points (2,3) and (5,4) with margin 0 give
    // {2,3,6,5}.
    return {r.left - margin, r.top - margin, r.right + margin + 1, r.bottom + margin + 1};
}

// The box GDI fills when no pen outlines the shape: one pixel narrower and shorter.
ViewRect penlessBox(const ViewRect& box) { return {box.left, box.top, box.right - 1, box.bottom - 1}; }

// The pixels of an arc of the shape's outline in drawing order: counter-clockwise from
// the start radial.
std::vector<ViewPoint> arcPixels(const EllipseShape& shape, const ArcSweep& sweep)
{
    // Each covered outline pixel is keyed by its offset from the start radial; stable_sort keeps
    // outline order among equal offsets, so the order is deterministic.
    std::vector<std::pair<double, ViewPoint>> ordered;
    for (const ViewPoint& p : shape.outline()) {
        if (sweep.covers(p))
            ordered.push_back({sweep.offset(p), p});
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ViewPoint> pixels;
    pixels.reserve(ordered.size());
    for (const auto& entry : ordered)
        pixels.push_back(entry.second);
    return pixels;
}

// The outline pixel nearest in angle to a radial.
ViewPoint nearestOnOutline(const std::vector<ViewPoint>& outline, const ArcSweep& sweep, double angle)
{
    ViewPoint best = outline.front();
    double bestDistance = 1e9;
    for (const ViewPoint& p : outline) {
        double d = std::abs(sweep.angleOf(p) - angle);
        // Folds the difference onto the shorter way round the circle: angles 0.1 and 6.2 come out
        // about 0.183 apart, not 6.1.
        d = std::min(d, 6.283185307179586 - std::fmod(d, 6.283185307179586));
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

}  // namespace

RasterSurface::RasterSurface(Canvas& canvas) : canvas_(&canvas), clip_(canvas.bounds()) {}

// owned_ is declared before canvas_ and clip_, so it is built first; canvas_ points into it and
// the clip comes from canvas_, not from the moved-from argument.
RasterSurface::RasterSurface(Canvas&& canvas)
    : owned_(std::make_unique<Canvas>(std::move(canvas))), canvas_(owned_.get()), clip_(canvas_->bounds())
{
}

// Any colour is accepted, so this always reports success.
bool RasterSurface::setBrush(RgbaColor color)
{
    brush_ = color;
    return true;
}

// The clip is kept inside the canvas, so every pixel inside clip_ is a canvas pixel.
void RasterSurface::setClipRect(const ViewRect& rect) { clip_ = rect.intersect(canvas_->bounds()); }

// Colours are converted through canvasColor at each use, so a change of pen or brush takes effect
// on the next drawing call.
std::uint32_t RasterSurface::penColor() const { return canvasColor(*canvas_, pen_.color); }
std::uint32_t RasterSurface::brushColor() const { return canvasColor(*canvas_, brush_); }

void RasterSurface::paintPixel(std::int32_t x, std::int32_t y, std::uint32_t color)
{
    // The only per-pixel clip test; callers that pass unclipped points rely on it.
    if (!clip_.contains({x, y}))
        return;
    std::uint32_t& p = canvas_->at(x, y);
    p = mixPixel(mixMode_, p, color);
}

void RasterSurface::fillRun(std::int32_t y, std::int32_t left, std::int32_t right, std::uint32_t color,
                            MixMode mode)
{
    // The run is half-open, [left, right), and is clipped here, so callers can pass shape spans
    // that reach past the clip.
    if (y < clip_.top || y >= clip_.bottom)
        return;
    left = std::max(left, clip_.left);
    right = std::min(right, clip_.right);
    std::uint32_t* row = canvas_->row(y);
    for (std::int32_t x = left; x < right; ++x)
        row[x] = mixPixel(mode, row[x], color);
}

void RasterSurface::paintMask(const PixelMask& mask, std::uint32_t color)
{
    // Only the mask's area inside the clip is visited, and each set pixel is mixed once, so
    // overlapping round strokes of a wide pen are not mixed twice in modes that depend on the old
    // pixel.
    const ViewRect area = mask.area().intersect(clip_);
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        std::uint32_t* row = canvas_->row(y);
        for (std::int32_t x = area.left; x < area.right; ++x) {
            if (mask.has(x, y))
                row[x] = mixPixel(mixMode_, row[x], color);
        }
    }
}

void RasterSurface::strokePath(const ViewPoint* points, int count, bool closed)
{
    if (pen_.null || points == nullptr || count < 2)
        return;
    // A closed path gains the segment from the last point back to the first through the % count
    // index.
    const int segments = closed ? count : count - 1;
    if (pen_.width > 1) {
        // The mask covers the path's bounds grown by half the width plus one, so the round ends
        // fit: width 5 grows them by 3.
        PixelMask mask(boundsOf(points, static_cast<std::size_t>(count), pen_.width / 2 + 1).intersect(clip_));
        for (int i = 0; i < segments; ++i)
            mask.addStroke(points[i], points[(i + 1) % count], pen_.width);
        paintMask(mask, penColor());
        return;
    }
    const bool dotted = pen_.style == PenStyle::dot;
    const std::uint32_t on = penColor();
    const std::uint32_t gap = canvasColor(*canvas_, backgroundColor_);
    DotPattern pattern;
    for (int i = 0; i < segments; ++i) {
        // traceLine reports each pixel with its step along the segment and returns the step count;
        // advancing the pattern by it carries the dot phase across joints instead of restarting it
        // at each vertex.
        const std::int64_t steps =
            traceLine(points[i], points[(i + 1) % count], clip_, [&](std::int32_t x, std::int32_t y, std::int64_t step) {
                if (!dotted || pattern.onAt(step))
                    paintPixel(x, y, on);
                else if (opaque_)
                    paintPixel(x, y, gap);
            });
        pattern.advance(steps);
    }
}

void RasterSurface::strokePixels(const std::vector<ViewPoint>& pixels)
{
    if (pen_.null || pixels.empty())
        return;
    if (pen_.width > 1) {
        PixelMask mask(boundsOf(pixels.data(), pixels.size(), pen_.width / 2 + 1).intersect(clip_));
        for (const ViewPoint& p : pixels)
            mask.addStroke(p, p, pen_.width);
        paintMask(mask, penColor());
        return;
    }
    const bool dotted = pen_.style == PenStyle::dot;
    const std::uint32_t on = penColor();
    const std::uint32_t gap = canvasColor(*canvas_, backgroundColor_);
    // painted records pixels already drawn, so an outline pixel listed twice is mixed only once.
    PixelMask painted(boundsOf(pixels.data(), pixels.size(), 0).intersect(clip_));
    DotPattern pattern;
    std::int64_t step = 0;
    for (const ViewPoint& p : pixels) {
        // The dot step advances for every pixel, clipped or repeated ones included, so the pattern
        // stays tied to the position along the curve.
        const bool isOn = !dotted || pattern.onAt(step++);
        if (!clip_.contains(p) || painted.has(p.x, p.y) || (!isOn && !opaque_))
            continue;
        painted.add(p.x, p.y);
        paintPixel(p.x, p.y, isOn ? on : gap);
    }
}

void RasterSurface::lineTo(ViewPoint point)
{
    const ViewPoint segment[2] = {position_, point};
    strokePath(segment, 2, false);
    // The current position moves to the end point even when nothing is drawn, as with a null pen.
    position_ = point;
}

void RasterSurface::polyline(const ViewPoint* points, int count) { strokePath(points, count, false); }

void RasterSurface::arc(const ViewRect& box, ViewPoint start, ViewPoint end)
{
    if (!drawableBox(box))
        return;
    strokePixels(arcPixels(EllipseShape(box), ArcSweep(box, start, end)));
}

void RasterSurface::polygon(const ViewPoint* points, int count)
{
    // A count below 2 draws neither fill nor outline; the fill is painted first so the pen draws
    // over it.
    if (points == nullptr || count < 2)
        return;
    const std::uint32_t fill = brushColor();
    for (const PixelRun& run : polygonRuns(points, count, clip_))
        fillRun(run.y, run.left, run.right, fill, mixMode_);
    strokePath(points, count, true);
}

void RasterSurface::ellipse(const ViewRect& box)
{
    if (!drawableBox(box))
        return;
    const std::uint32_t fill = brushColor();
    // Without a pen GDI fills one pixel less on the right and bottom, so a penless ellipse in
    // {0,0,10,10} fills the shape of {0,0,9,9}.
    if (pen_.null) {
        const EllipseShape shape(penlessBox(box));
        // Rows outside the clip are dropped by fillRun, which clips each row.
        for (std::int32_t y = shape.top(); y < shape.bottom(); ++y)
            fillRun(y, shape.span(y).left, shape.span(y).right, fill, mixMode_);
        return;
    }
    const EllipseShape shape(box);
    // Pixels on the outline are skipped here and left to the pen, so fill and stroke do not both
    // mix them.
    for (std::int32_t y = std::max(shape.top(), clip_.top); y < std::min(shape.bottom(), clip_.bottom); ++y) {
        const EllipseShape::Span s = shape.span(y);
        for (std::int32_t x = std::max(s.left, clip_.left); x < std::min(s.right, clip_.right); ++x) {
            if (!shape.onOutline(x, y))
                paintPixel(x, y, fill);
        }
    }
    // The whole outline is stroked after the fill, in drawing order, with the start and end
    // radials both through the box's top-left corner.
    strokePixels(arcPixels(shape, ArcSweep(box, {box.left, box.top}, {box.left, box.top})));
}

void RasterSurface::pie(const ViewRect& box, ViewPoint start, ViewPoint end)
{
    if (!drawableBox(box))
        return;
    const std::uint32_t fill = brushColor();
    // Without a pen the shape and the sweep both use the smaller box, so the wedge matches the
    // penless fill.
    const EllipseShape shape(pen_.null ? penlessBox(box) : box);
    const ArcSweep sweep(pen_.null ? penlessBox(box) : box, start, end);
    for (std::int32_t y = std::max(shape.top(), clip_.top); y < std::min(shape.bottom(), clip_.bottom); ++y) {
        const EllipseShape::Span s = shape.span(y);
        for (std::int32_t x = std::max(s.left, clip_.left); x < std::min(s.right, clip_.right); ++x) {
            // A pixel is filled when it lies in the sweep; with a pen, outline pixels are left to
            // the stroke.
            if ((pen_.null || !shape.onOutline(x, y)) && sweep.covers({x, y}))
                paintPixel(x, y, fill);
        }
    }
    if (pen_.null)
        return;
    // The outline runs along the arc, then to the centre and back out to the start.
    std::vector<ViewPoint> outline = arcPixels(shape, sweep);
    const std::vector<ViewPoint> ring = shape.outline();
    if (ring.empty())
        return;
    // The straight edges join the centre to the outline pixels nearest in angle to the start and
    // end radials.
    const ViewPoint first = nearestOnOutline(ring, sweep, sweep.startAngle());
    const ViewPoint last = nearestOnOutline(ring, sweep, sweep.endAngle());
    const ViewPoint centre = shape.centrePixel();
    // Here traceLine collects pixels rather than painting them, so its clip is a near-unbounded
    // box; halving the limits keeps right minus left at INT32_MAX.
    const ViewRect everywhere{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};
    const auto collect = [&](std::int32_t x, std::int32_t y, std::int64_t) { outline.push_back({x, y}); };
    // Appending last-to-centre, then centre-to-first, after the arc gives one closed path in
    // drawing order; strokePixels paints the shared join pixels only once.
    traceLine(last, centre, everywhere, collect);
    traceLine(centre, first, everywhere, collect);
    strokePixels(outline);
}

void RasterSurface::fillRect(const ViewRect& rect)
{
    // The brush is written directly, without the mix mode, and only inside the clip.
    const ViewRect area = rect.intersect(clip_);
    const std::uint32_t fill = brushColor();
    for (std::int32_t y = area.top; y < area.bottom; ++y)
        std::fill(canvas_->row(y) + area.left, canvas_->row(y) + area.right, fill);
}

void RasterSurface::setPixel(ViewPoint point, RgbaColor color)
{
    // Also ignores the mix mode; points outside the clip are dropped.
    if (clip_.contains(point))
        canvas_->at(point.x, point.y) = canvasColor(*canvas_, color);
}

RgbaColor RasterSurface::pixel(ViewPoint point) const
{
    // Points outside the canvas read as black; the clip is not consulted.
    if (!canvas_->bounds().contains(point))
        return BlackColor;
    return RgbaColor::fromColorRef(canvas_->at(point.x, point.y));
}

void RasterSurface::floodFill(ViewPoint point) { floodFillCanvas(*canvas_, clip_, point, brushColor()); }

void RasterSurface::drawText(const std::string& text, const ViewRect& rect, TextAlign align)
{
    RasterFont* font = RasterFont::realised(font_);
    if (font == nullptr)
        return;
    const std::u32string characters = decodeText(text);
    const FontMetrics metrics = font->metrics();
    const std::int32_t width = font->advance(characters);
    std::int32_t x = rect.left;
    // Right and centre alignment place the pen from the total advance, so text wider than rect
    // starts left of rect.left; for rect 0..100 and width 30, centring gives x = 35.
    if (align == TextAlign::right)
        x = rect.right - width;
    else if (align == TextAlign::center)
        x = rect.left + (rect.width() - width) / 2;
    // DT_VCENTER: the cell centred, the division truncating as in C.
    const std::int32_t top = rect.top + (rect.height() - metrics.cellHeight()) / 2;
    // With rect height 20, ascent 12 and descent 4, top is rect.top + 2 and the baseline is
    // rect.top + 14.
    const std::int32_t baseline = top + metrics.ascent;
    // The text is clipped to its rectangle.
    const ViewRect area = rect.intersect(clip_);
    // When rect is outside the clip nothing is drawn, background included.
    if (area.isEmpty())
        return;
    if (opaque_) {
        // The opaque background covers only the text's cell, the advance wide and the cell high,
        // not the whole rect.
        const ViewRect cell = ViewRect{x, top, x + width, top + metrics.cellHeight()}.intersect(area);
        const std::uint32_t background = canvasColor(*canvas_, backgroundColor_);
        for (std::int32_t y = cell.top; y < cell.bottom; ++y)
            std::fill(canvas_->row(y) + cell.left, canvas_->row(y) + cell.right, background);
    }
    const std::uint32_t ink = canvasColor(*canvas_, textColor_);
    font->draw(*canvas_, area, characters, x, baseline, ink);
    if (font_.underline) {
        // The underline spans the advance, starts underlineOffset rows below the baseline and is
        // drawn in the text colour.
        const std::int32_t lineTop = baseline + metrics.underlineOffset;
        const ViewRect line =
            ViewRect{x, lineTop, x + width, lineTop + metrics.underlineThickness}.intersect(area);
        for (std::int32_t y = line.top; y < line.bottom; ++y)
            std::fill(canvas_->row(y) + line.left, canvas_->row(y) + line.right, ink);
    }
}

std::int32_t RasterSurface::textWidth(const std::string& text)
{
    RasterFont* font = RasterFont::realised(font_);
    // Without a realised font the width is 0, matching drawText, which then draws nothing.
    return font == nullptr ? 0 : font->advance(decodeText(text));
}

std::unique_ptr<DrawingSurface> RasterSurface::createMemorySurface(std::int32_t width, std::int32_t height,
                                                                  bool monochrome)
{
    // Sizes out of range are refused, not clamped; the new surface owns its canvas through the
    // moving constructor.
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide)
        return nullptr;
    return std::make_unique<RasterSurface>(Canvas::blank(width, height, monochrome));
}

std::unique_ptr<DrawingSurface> RasterSurface::selectBitmap(const PlatformBitmap& bitmap)
{
    // Bitmaps that are not RasterBitmaps give null.
    const auto* raster = dynamic_cast<const RasterBitmap*>(&bitmap);
    if (raster == nullptr)
        return nullptr;
    return std::make_unique<RasterSurface>(raster->canvas());
}

namespace {

BlitSource sourceOf(DrawingSurface& surface, ViewPoint topLeft)
{
    auto* raster = dynamic_cast<RasterSurface*>(&surface);
    // A source that is not a RasterSurface gives an empty BlitSource; otherwise the source's
    // background colour goes along with its canvas and offset.
    if (raster == nullptr)
        return {};
    return {&raster->canvas(), topLeft, raster->backgroundColor().colorRef()};
}

}  // namespace

void RasterSurface::blit(const ViewRect& dest, DrawingSurface& source, ViewPoint sourceTopLeft, BlitOp op)
{
    const BlitTarget target{canvas_, clip_, canvasColor(*canvas_, backgroundColor_), canvasColor(*canvas_, textColor_)};
    blitCanvas(target, dest, sourceOf(source, sourceTopLeft), op);
}

bool RasterSurface::transparentBlit(const ViewRect& dest, DrawingSurface& source, ViewPoint sourceTopLeft,
                                   RgbaColor key)
{
    // When the switch is off the call reports failure without drawing, so the caller can take
    // another way.
    if (!RasterRoutines::transparentBlitAvailable())
        return false;
    const BlitTarget target{canvas_, clip_, canvasColor(*canvas_, backgroundColor_), canvasColor(*canvas_, textColor_)};
    transparentBlitCanvas(target, dest, sourceOf(source, sourceTopLeft), key.colorRef());
    return true;
}

bool RasterSurface::alphaBlend(const ViewRect& dest, DrawingSurface& source, ViewPoint sourceTopLeft,
                              std::uint8_t opacity)
{
    if (!RasterRoutines::alphaBlendAvailable())
        return false;
    const BlitTarget target{canvas_, clip_, canvasColor(*canvas_, backgroundColor_), canvasColor(*canvas_, textColor_)};
    alphaBlendCanvas(target, dest, sourceOf(source, sourceTopLeft), opacity);
    return true;
}
