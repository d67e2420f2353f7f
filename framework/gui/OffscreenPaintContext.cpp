/*
 * Builds a memory bitmap from the frame window's device context, paints it in the background
 * colour and lends it to the base context; blitTo copies it out.
 */
#include "OffscreenPaintContext.h"

#include "EditorFrame.h"
#include "FrameWindow.h"

#include <algorithm>

OffscreenPaintContext::OffscreenPaintContext(EditorFrame* frame, std::int32_t width, std::int32_t height,
                                             RgbaColor background)
    : PaintContext(frame, nullptr, nullptr), height_(height), width_(width), background_(background)
{
    // Recorded only, with negative sizes ordered: width -5 and height 4 give (-5, 0, 0, 4).
    setClipAreaRecord({std::min(0, width), std::min(0, height), std::max(0, width), std::max(0, height)});
    FrameWindow* window = frame ? frame->frameWindow() : nullptr;
    if (window && width > 0 && height > 0) {
        const std::unique_ptr<DrawingSurface> screen = window->deviceContext();
        if (screen)
            memory_ = screen->createMemorySurface(width, height, false);
    }
    if (!memory_)
        return;
    // The base was built without a surface and pushed no state, so the pen, brush and colours are
    // set again now that one is attached.
    attachSurface(memory_.get());
    memory_->setBackgroundOpaque(false);
    setPenColor(background);
    setPenStyle(0);
    setBrushColor(background);
    setTextColor(WhiteColor);
    // fillRectangle covers (1, 1, w, h) and the closed outline covers the border row and column,
    // so together every pixel gets the background colour.
    fillRectangle({0, 0, width, height});
    outlineRect({0, 0, width, height});
}

OffscreenPaintContext::~OffscreenPaintContext()
{
    // Detaches before memory_ is destroyed, so the base never holds the freed surface.
    attachSurface(nullptr);
}

void OffscreenPaintContext::blitTo(PaintContext& target, const ViewRect& dest, ViewPoint sourceTopLeft)
{
    if (memory_ && target.surface())
        target.surface()->blit(dest, *memory_, sourceTopLeft, BlitOp::copy);
}
