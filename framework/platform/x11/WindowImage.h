// The pixels of one X window, drawn by the software raster into a canvas and sent to
// the server as an image: each send compares the canvas with what the server was last
// sent and puts only the rectangle that changed (plus any area the server lost).
#pragma once

#include "platform/raster/Canvas.h"

#include "gui/DrawingSurface.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <vector>

class WindowImage {
public:
    // For a window of that size on a TrueColor visual of 24 or 32 bits with eight bits
    // a channel; check valid().
    WindowImage(Display* display, Window window, Visual* visual, int depth, std::int32_t width, std::int32_t height);
    ~WindowImage();
    WindowImage(const WindowImage&) = delete;
    WindowImage& operator=(const WindowImage&) = delete;

    bool valid() const { return image_ != nullptr; }
    Canvas& canvas() { return canvas_; }
    // A surface drawing on the canvas; what it drew is sent when it is destroyed.
    std::unique_ptr<DrawingSurface> surface();
    // Sends what changed since the last send, and all of lost (an exposed area).
    void send(const ViewRect& lost = {});

private:
    std::uint32_t serverPixel(std::uint32_t colorRef) const;

    Display* display_;
    Window window_;
    GC gc_ = nullptr;
    XImage* image_ = nullptr;
    Canvas canvas_;
    std::vector<std::uint32_t> sent_;  // the image's pixels, in the server's format
    int shift_[3] = {};                // of red, green and blue
    std::uint32_t mask_[3] = {};
    std::uint32_t opaque_ = 0;  // the alpha bits of a 32-bit visual, all set
};
