/*
 * Turns test actions into the FrameWindowClient callbacks a real window would cause. Each paint
 * and press wraps the window's pixels in a fresh SurfaceView, so the client gets a reset clip and
 * mix mode, as it would with a new device context. After destroyByHost, paints, presses and drops
 * do nothing and no edit box opens. The destructor removes the window from the platform's list.
 */
#include "HeadlessWindow.h"

#include "HeadlessPlatform.h"
#include "SurfaceView.h"

HeadlessWindow::HeadlessWindow(HeadlessPlatform& platform, std::unique_ptr<DrawingSurface> pixels,
                               std::int32_t width, std::int32_t height, FrameWindowClient& client,
                               ViewPoint screenOrigin)
    : platform_(platform), pixels_(std::move(pixels)), width_(width), height_(height), client_(client),
      origin_(screenOrigin)
{
}

HeadlessWindow::~HeadlessWindow()
{
    platform_.forget(this);
}

std::unique_ptr<DrawingSurface> HeadlessWindow::deviceContext()
{
    if (destroyed_ || !pixels_)
        return nullptr;
    // A new view each time, so clip and mix mode left by one caller's context do not carry over to
    // the next.
    return std::make_unique<SurfaceView>(*pixels_, width_, height_);
}

bool HeadlessWindow::enableDrops(bool enable)
{
    dropsEnabled_ = enable;
    return true;
}

std::unique_ptr<EditBox> HeadlessWindow::createEditBox(const EditBoxLayout& layout, EditBoxClient& client)
{
    // At most one edit box at a time: a request while one is open returns null.
    if (destroyed_ || editBox_)
        return nullptr;
    // The callback captures this, so it relies on the window still existing when the box is
    // destroyed; it frees the slot for a new box and marks a paint pending.
    auto box = std::make_unique<HeadlessEditBox>(layout, client, [this] {
        editBox_ = nullptr;
        // The window shows again what the box covered.
        invalidate();
    });
    editBox_ = box.get();
    return box;
}

void HeadlessWindow::paint(const ViewRect& update)
{
    // Cleared even when nothing is drawn, so dispatchOnePaint does not keep returning to a window
    // without pixels.
    paintPending_ = false;
    if (destroyed_ || !pixels_)
        return;
    SurfaceView surface(*pixels_, width_, height_);
    client_.windowPaint(surface, update);
}

void HeadlessWindow::press(ViewPoint point, int buttons)
{
    if (destroyed_ || !pixels_)
        return;
    // Window point to screen point: with origin (100, 50), a press at (10, 20) puts the pointer at
    // (110, 70) for the client's cursorPosition reads.
    platform_.setPointer({origin_.x + point.x, origin_.y + point.y});
    platform_.setButtons(buttons);
    SurfaceView surface(*pixels_, width_, height_);
    client_.windowPress(surface, point);
}

bool HeadlessWindow::drop(const std::vector<std::string>& items, std::int32_t size, std::int32_t kind,
                          ViewPoint point)
{
    if (destroyed_ || !dropsEnabled_)
        return false;
    return client_.windowDrop(items, size, kind, point);
}

void HeadlessWindow::destroyByHost()
{
    if (destroyed_)
        return;
    // Set before the callback, so a client that reacts by painting or opening an edit box finds
    // the window already gone.
    destroyed_ = true;
    client_.windowDestroyed();
}
