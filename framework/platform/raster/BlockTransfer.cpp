/*
 * Copies rectangles of pixels from one canvas onto another. A planning step maps each destination
 * pixel to its source pixel and cuts the area to what the clip and both canvases allow; one
 * templated loop then applies a per-pixel operation that each public routine supplies as a lambda.
 * The loop converts between monochrome and colour before the operation sees a pixel.
 */
#include "BlockTransfer.h"

namespace {

// Where the pixels go, with the source pixel that feeds each: the destination rectangle
// cut to the clip, the destination canvas and the source canvas's image.
struct Transfer {
    ViewRect area;
    std::int32_t shiftX = 0;  // source x = destination x + shiftX
    std::int32_t shiftY = 0;
};

// Example: source top-left (10,5) and destination top-left (2,3) give shiftX 8 and shiftY 2; the
// source image then spans destination x from -8 to width-8, so only pixels with a source on the
// source canvas remain.
Transfer plan(const BlitTarget& target, const ViewRect& dest, const BlitSource& source)
{
    Transfer t;
    t.shiftX = source.topLeft.x - dest.left;
    t.shiftY = source.topLeft.y - dest.top;
    const ViewRect sourceImage{-t.shiftX, -t.shiftY, source.canvas->width - t.shiftX,
                               source.canvas->height - t.shiftY};
    t.area = dest.intersect(target.clip).intersect(target.canvas->bounds()).intersect(sourceImage);
    return t;
}

// Runs op(destinationPixel, convertedSource) over the transfer. A source that is the
// destination itself is read from a copy, so overlapping blocks move as a whole.
template <typename Op>
void transfer(const BlitTarget& target, const ViewRect& dest, const BlitSource& source, Op op)
{
    if (target.canvas == nullptr || source.canvas == nullptr)
        return;
    const Transfer t = plan(target, dest, source);
    if (t.area.isEmpty())
        return;
    // The copy costs a whole canvas but keeps reads from seeing pixels this same call has already
    // written.
    Canvas copy;
    const Canvas* from = source.canvas;
    if (from == target.canvas) {
        copy = *from;
        from = &copy;
    }
    const bool toMono = !from->monochrome && target.canvas->monochrome;
    const bool fromMono = from->monochrome && !target.canvas->monochrome;
    // Only the 24 colour bits take part; bits above RgbMask are ignored on both sides.
    const std::uint32_t sourceKey = source.background & RgbMask;
    for (std::int32_t y = t.area.top; y < t.area.bottom; ++y) {
        // src is offset by shiftX so that src[x] can be indexed by destination x.
        const std::uint32_t* src = from->row(y + t.shiftY) + t.shiftX;
        std::uint32_t* dst = target.canvas->row(y);
        for (std::int32_t x = t.area.left; x < t.area.right; ++x) {
            std::uint32_t s = src[x] & RgbMask;
            if (toMono)
                s = s == sourceKey ? RgbMask : 0;
            else if (fromMono)
                s = s != 0 ? target.background : target.text;
            op(dst[x], s);
        }
    }
}

}  // namespace

void blitCanvas(const BlitTarget& target, const ViewRect& dest, const BlitSource& source, BlitOp op)
{
    switch (op) {
    case BlitOp::copy:
        transfer(target, dest, source, [](std::uint32_t& d, std::uint32_t s) { d = s; });
        break;
    case BlitOp::invert:
        transfer(target, dest, source, [](std::uint32_t& d, std::uint32_t s) { d = (d ^ s) & RgbMask; });
        break;
    case BlitOp::and_:
        transfer(target, dest, source, [](std::uint32_t& d, std::uint32_t s) { d = d & s; });
        break;
    }
}

void transparentBlitCanvas(const BlitTarget& target, const ViewRect& dest, const BlitSource& source,
                           std::uint32_t key)
{
    // The key is compared after conversion, so for a monochrome source drawn onto colour it must
    // be the target's background or text colour.
    const std::uint32_t k = key & RgbMask;
    transfer(target, dest, source, [k](std::uint32_t& d, std::uint32_t s) {
        if (s != k)
            d = s;
    });
}

void alphaBlendCanvas(const BlitTarget& target, const ViewRect& dest, const BlitSource& source,
                      std::uint8_t opacity)
{
    const std::uint32_t a = opacity;
    const bool monochrome = target.canvas != nullptr && target.canvas->monochrome;
    transfer(target, dest, source, [a, monochrome](std::uint32_t& d, std::uint32_t s) {
        std::uint32_t mixed = 0;
        std::uint32_t sum = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const std::uint32_t sc = (s >> shift) & 0xFF;
            const std::uint32_t dc = (d >> shift) & 0xFF;
            // The +127 rounds to nearest: for a=128, s=255, d=0 it gives (32640+127)/255 = 128.
            const std::uint32_t channel = (sc * a + dc * (255 - a) + 127) / 255;
            mixed |= channel << shift;
            sum += channel;
        }
        // A mask stays black and white: the blend's nearer one.
        d = monochrome ? (sum > 382 ? RgbMask : 0) : mixed;
    });
}
