/*
 * Keeps a client-side copy of a window's pixels in the server's pixel format and sends only what
 * changed. The constructor accepts only 24- or 32-bit TrueColor visuals with eight-bit channels,
 * records each channel's mask and shift, and wraps the sent_ vector in an XImage. surface() hands
 * out a surface on the canvas whose destruction calls send(). send() converts every canvas pixel
 * through serverPixel, writes it into sent_ where it differs, and puts the bounding rectangle of
 * the changes.
 */
#include "WindowImage.h"

#include "platform/raster/RasterSurface.h"

#include <X11/Xutil.h>

#include <algorithm>

namespace {

// The position of the mask's lowest set bit, e.g. 0xFF0000 gives 16 and 0xFF gives 0; an empty
// mask also gives 0.
int lowestBit(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// A surface on the image's canvas that sends the image when it goes.
class SendingSurface final : public RasterSurface {
public:
    SendingSurface(WindowImage& image) : RasterSurface(image.canvas()), image_(image) {}
    // Sending on destruction means whatever a caller drew through the surface reaches the server
    // when the surface goes out of scope.
    ~SendingSurface() override { image_.send(); }

private:
    WindowImage& image_;
};

}  // namespace

WindowImage::WindowImage(Display* display, Window window, Visual* visual, int depth, std::int32_t width,
                         std::int32_t height)
    : display_(display), window_(window), canvas_(Canvas::blank(width, height))
{
    // On any early return image_ stays null, so valid() reports false and send() does nothing.
    if (!visual || visual->c_class != TrueColor || (depth != 24 && depth != 32) || width <= 0 || height <= 0)
        return;
    const unsigned long masks[3] = {visual->red_mask, visual->green_mask, visual->blue_mask};
    for (int i = 0; i < 3; ++i) {
        mask_[i] = static_cast<std::uint32_t>(masks[i]);
        shift_[i] = lowestBit(masks[i]);
        // Eight bits a channel, as depths 24 and 32 have: each channel's byte goes to
        // its mask's place.
        if ((masks[i] >> shift_[i]) != 0xFFu)
            return;
    }
    // A 32-bit visual's other bits are alpha, which a compositor would honour.
    if (depth == 32)
        opaque_ = ~(mask_[0] | mask_[1] | mask_[2]);
    sent_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    // The image uses sent_'s buffer as its data; a bitmap pad of 32 and width * 4 bytes a line
    // assume four bytes a pixel, which the next check enforces.
    image_ = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                          reinterpret_cast<char*>(sent_.data()), static_cast<unsigned>(width),
                          static_cast<unsigned>(height), 32, width * 4);
    if (image_ && image_->bits_per_pixel != 32) {
        // The data pointer is cleared first so that XDestroyImage does not free the vector's
        // buffer.
        image_->data = nullptr;
        XDestroyImage(image_);
        image_ = nullptr;
    }
    if (image_)
        gc_ = XCreateGC(display, window, 0, nullptr);
}

WindowImage::~WindowImage()
{
    if (image_) {
        image_->data = nullptr;  // the vector's
        XDestroyImage(image_);
    }
    if (gc_)
        XFreeGC(display_, gc_);
}

std::unique_ptr<DrawingSurface> WindowImage::surface()
{
    return std::make_unique<SendingSurface>(*this);
}

// The colour's red is in the low byte, green in the next and blue in the third; e.g. red 0x99 with
// a red mask of 0xFF0000 and shift 16 becomes 0x990000, and the alpha bits of opaque_ are set on
// top.
std::uint32_t WindowImage::serverPixel(std::uint32_t colorRef) const
{
    const std::uint32_t channel[3] = {colorRef & 0xFFu, (colorRef >> 8) & 0xFFu, (colorRef >> 16) & 0xFFu};
    std::uint32_t pixel = opaque_;
    for (int i = 0; i < 3; ++i)
        pixel |= (channel[i] << shift_[i]) & mask_[i];
    return pixel;
}

void WindowImage::send(const ViewRect& lost)
{
    if (!image_)
        return;
    // Starting from the lost area, clipped to the canvas, makes an exposed region go out even
    // where its pixels equal what sent_ already holds.
    ViewRect changed = lost.intersect(canvas_.bounds());
    for (std::int32_t y = 0; y < canvas_.height; ++y) {
        const std::uint32_t* from = canvas_.row(y);
        std::uint32_t* to = sent_.data() + static_cast<std::size_t>(y) * canvas_.width;
        for (std::int32_t x = 0; x < canvas_.width; ++x) {
            const std::uint32_t pixel = serverPixel(from[x]);
            // Pixels the server already has are skipped and do not grow the rectangle.
            if (pixel == to[x])
                continue;
            to[x] = pixel;
            // The changed area grows as one bounding box, e.g. changes at (2,3) and (10,1) give
            // {2,1,11,4}.
            if (changed.isEmpty())
                changed = {x, y, x + 1, y + 1};
            else
                changed = {std::min(changed.left, x), std::min(changed.top, y), std::max(changed.right, x + 1),
                           std::max(changed.bottom, y + 1)};
        }
    }
    if (changed.isEmpty())
        return;
    // One put covers the whole box, unchanged pixels between the changes included.
    XPutImage(display_, window_, gc_, image_, changed.left, changed.top, changed.left, changed.top,
              static_cast<unsigned>(changed.width()), static_cast<unsigned>(changed.height()));
    // Flushed so the image is shown without waiting for the next request that would flush the
    // queue.
    XFlush(display_);
}
