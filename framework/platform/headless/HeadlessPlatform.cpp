/*
 * Implements the headless GuiPlatform. Time moves only through sleep and advanceClock. Button and
 * pointer state come from the setters or from a scripted queue, and each buttonState read takes
 * one step from that queue. Windows join windows_ when created and leave it through forget when
 * destroyed. dispatchOnePaint delivers one paint per call, in creation order. Drawing routines
 * only count how many are alive.
 */
#include "HeadlessPlatform.h"

#include <algorithm>

class HeadlessPlatform::Routines final : public DrawingRoutines {
public:
    // Counts itself in the platform's liveRoutines_ for its whole lifetime, so a test can check
    // that each resolved set was released; the counter must outlive it.
    explicit Routines(int& live) : live_(live) { ++live_; }
    ~Routines() override { --live_; }

private:
    int& live_;
};

HeadlessPlatform::HeadlessPlatform(SurfaceMaker makeSurface, BitmapLoader loadBitmap)
    : makeSurface_(std::move(makeSurface)), loadBitmap_(std::move(loadBitmap))
{
}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::sleep(std::uint32_t milliseconds)
{
    clock_ += milliseconds;
    ++sleeps_;
}

int HeadlessPlatform::buttonState()
{
    // An empty script leaves the last set or scripted state in place.
    if (!script_.empty()) {
        buttons_ = script_.front().buttons;
        pointer_ = script_.front().pointer;
        script_.pop_front();
    }
    return buttons_;
}

void HeadlessPlatform::script(std::vector<Step> steps)
{
    script_.assign(steps.begin(), steps.end());
}

std::unique_ptr<FrameWindow> HeadlessPlatform::createFrameWindow(void* parent, std::int32_t width,
                                                                 std::int32_t height, FrameWindowClient& client)
{
    if (!parent || width <= 0 || height <= 0)
        return nullptr;
    // Without a surface maker the window has no pixels, and its deviceContext, paint and press
    // then do nothing.
    std::unique_ptr<DrawingSurface> pixels = makeSurface_ ? makeSurface_(width, height) : nullptr;
    auto window = std::make_unique<HeadlessWindow>(*this, std::move(pixels), width, height, client, nextOrigin_);
    // Stored raw: HeadlessWindow's destructor calls forget, so this list holds only live windows.
    windows_.push_back(window.get());
    return window;
}

void HeadlessPlatform::forget(HeadlessWindow* window)
{
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

void HeadlessPlatform::dispatchOnePaint()
{
    // Paints only the first pending window; paint clears its flag, so repeated calls move on to
    // the next one.
    for (HeadlessWindow* window : windows_) {
        if (window->paintPending()) {
            ++paintsDispatched_;
            window->paint();
            return;
        }
    }
}

std::unique_ptr<PlatformBitmap> HeadlessPlatform::loadBitmap(std::int32_t resourceId)
{
    return loadBitmap_ ? loadBitmap_(resourceId) : nullptr;
}

std::unique_ptr<DrawingRoutines> HeadlessPlatform::resolveDrawingRoutines()
{
    return std::make_unique<Routines>(liveRoutines_);
}
