// A window system with no display, for tests and command-line tools: frame windows whose
// pixels a test reads back, a pointer, buttons and modifiers a test sets or scripts, a
// clock that only sleeps advance, and paints delivered when asked.
#pragma once

#include "HeadlessWindow.h"

#include "gui/GuiPlatform.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class HeadlessPlatform final : public GuiPlatform {
public:
    // Makes the pixels of a width x height window (a memory surface of the drawing
    // backend in use).
    using SurfaceMaker = std::function<std::unique_ptr<DrawingSurface>(std::int32_t width, std::int32_t height)>;
    using BitmapLoader = std::function<std::unique_ptr<PlatformBitmap>(std::int32_t resourceId)>;

    HeadlessPlatform(SurfaceMaker makeSurface, BitmapLoader loadBitmap);
    ~HeadlessPlatform() override;

    std::uint32_t tickCount() override { return clock_; }
    // Advances the clock instead of waiting.
    void sleep(std::uint32_t milliseconds) override;
    std::uint32_t doubleClickTime() override { return doubleClickTime_; }
    // Takes the next scripted step, if any, then answers the buttons.
    int buttonState() override;
    ViewPoint cursorPosition() override { return pointer_; }
    std::unique_ptr<FrameWindow> createFrameWindow(void* parent, std::int32_t width, std::int32_t height,
                                                   FrameWindowClient& client) override;
    // Paints the first window with a paint pending.
    void dispatchOnePaint() override;
    std::unique_ptr<PlatformBitmap> loadBitmap(std::int32_t resourceId) override;
    void initializeThread() override { ++threadInits_; }
    void uninitializeThread() override { --threadInits_; }
    std::unique_ptr<DrawingRoutines> resolveDrawingRoutines() override;

    // The test's side.
    struct Step {
        int buttons;
        ViewPoint pointer;  // on the screen
    };
    void advanceClock(std::uint32_t milliseconds) { clock_ += milliseconds; }
    void setDoubleClickTime(std::uint32_t milliseconds) { doubleClickTime_ = milliseconds; }
    void setButtons(int buttons) { buttons_ = buttons; }
    void setPointer(ViewPoint screen) { pointer_ = screen; }
    // Each later buttonState() read takes the next step; after the last the state stays.
    void script(std::vector<Step> steps);
    std::size_t stepsLeft() const { return script_.size(); }
    // Where new windows appear on the screen.
    void setWindowOrigin(ViewPoint origin) { nextOrigin_ = origin; }

    const std::vector<HeadlessWindow*>& windows() const { return windows_; }
    HeadlessWindow* lastWindow() const { return windows_.empty() ? nullptr : windows_.back(); }
    std::uint32_t sleeps() const { return sleeps_; }
    std::uint32_t paintsDispatched() const { return paintsDispatched_; }
    int threadInits() const { return threadInits_; }
    int liveRoutines() const { return liveRoutines_; }

    void forget(HeadlessWindow* window);

private:
    class Routines;

    SurfaceMaker makeSurface_;
    BitmapLoader loadBitmap_;
    std::uint32_t clock_ = 1000;
    std::uint32_t doubleClickTime_ = 500;
    int buttons_ = 0;
    ViewPoint pointer_;
    std::deque<Step> script_;
    ViewPoint nextOrigin_{100, 50};
    std::vector<HeadlessWindow*> windows_;
    std::uint32_t sleeps_ = 0;
    std::uint32_t paintsDispatched_ = 0;
    int threadInits_ = 0;
    int liveRoutines_ = 0;
};
