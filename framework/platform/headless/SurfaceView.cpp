/*
 * Holds the SurfaceView parts that do more than forward a call: the constructor's reset of drawing
 * state, and the three blits, which unwrap a view given as the source.
 */
#include "SurfaceView.h"

namespace {

// Blits between surfaces of one backend: a view stands for its target.
DrawingSurface& underlying(DrawingSurface& surface)
{
    // Unwraps only one level: a view of a view yields the inner view.
    auto* view = dynamic_cast<SurfaceView*>(&surface);
    return view ? view->target() : surface;
}

}  // namespace

SurfaceView::SurfaceView(DrawingSurface& target, std::int32_t width, std::int32_t height) : target_(target)
{
    // The full window as clip, so a smaller clip left by an earlier view does not hide drawing.
    target_.setClipRect({0, 0, width, height});
    target_.setMixMode(MixMode::copyPen);
    target_.setBackgroundOpaque(false);
}

void SurfaceView::blit(const ViewRect& dest, DrawingSurface& source, ViewPoint sourceTopLeft, BlitOp op)
{
    target_.blit(dest, underlying(source), sourceTopLeft, op);
}

bool SurfaceView::transparentBlit(const ViewRect& dest, DrawingSurface& source, ViewPoint sourceTopLeft,
                                  RgbaColor key)
{
    return target_.transparentBlit(dest, underlying(source), sourceTopLeft, key);
}

bool SurfaceView::alphaBlend(const ViewRect& dest, DrawingSurface& source, ViewPoint sourceTopLeft,
                             std::uint8_t opacity)
{
    return target_.alphaBlend(dest, underlying(source), sourceTopLeft, opacity);
}
