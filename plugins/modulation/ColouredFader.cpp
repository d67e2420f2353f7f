#include "ColouredFader.h"

#include "gui/OffscreenPaintContext.h"

ColouredFader::ColouredFader(const ViewRect& bounds, ControlListener* listener, std::int32_t tag,
                             std::int32_t minimumPosition, std::int32_t maximumPosition, SkinBitmap* handleSkin,
                             SkinBitmap* background, ViewPoint backgroundOrigin, std::int32_t style,
                             RgbaColor barColor)
    : VerticalFader(bounds, listener, tag, minimumPosition, maximumPosition, handleSkin, background,
                    backgroundOrigin, style),
      barColor_{barColor.red, barColor.green, barColor.blue, 0}
{
}

ColouredFader::~ColouredFader() = default;

void ColouredFader::paint(PaintContext* context)
{
    if (context && composeOffscreen()) {
        OffscreenPaintContext& canvas = *offscreen();
        const ViewRect handle = handleRect();
        canvas.setBrushColor(barColor_);
        canvas.setPenColor(barColor_);
        // fillRectangle leaves out the first row and column: this covers every pixel
        // from the handle's bottom edge down, as wide as the handle.
        canvas.fillRectangle({handle.left - 1, handle.bottom - 1, handle.right, bounds_.height()});
        showOffscreen(*context);
    }
    markDirty(false);
}
