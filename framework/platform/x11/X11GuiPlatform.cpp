// The GUI platform of Linux builds with X11: the system's clock, the pointer and
// modifier state from the X server, frame windows inside the host's X windows, and the
// bitmaps built into the library. Without a display no window can be made, and the
// editor goes on without one.
#include "X11FrameWindow.h"

#include "gui/ButtonState.h"
#include "gui/GuiPlatform.h"
#include "platform/BuildGuiPlatform.h"
#include "platform/posix/LibraryBitmaps.h"
#include "platform/posix/MonotonicClock.h"

namespace {

// X reports no double-click time of its own; this is the usual desktops' default.
constexpr std::uint32_t kDoubleClickMilliseconds = 400;
// How often a drag loop's drawing is sent to the server.
constexpr std::uint32_t kDragFrameMilliseconds = 20;

class X11GuiPlatform final : public GuiPlatform {
public:
    std::uint32_t tickCount() override { return monotonicMilliseconds(); }
    // A press handler that waits is in a drag loop, which must see the release, and
    // whose drawing reaches the screen at a steady rate rather than at each idle.
    void sleep(std::uint32_t milliseconds) override
    {
        X11FrameWindow::endPressState();
        const std::uint32_t now = monotonicMilliseconds();
        if (now - lastSent_ >= kDragFrameMilliseconds) {
            lastSent_ = now;
            dispatchOnePaint();
        }
        sleepMilliseconds(milliseconds);
    }
    std::uint32_t doubleClickTime() override { return kDoubleClickMilliseconds; }

    // The press's own state while its handler starts, else the server's through any
    // open window (all are on the host's display); the server swaps buttons itself when
    // the user swapped them.
    int buttonState() override
    {
        ViewPoint root;
        unsigned mask = 0;
        if (!X11FrameWindow::pressState(mask) && !queryPointer(root, mask))
            return 0;
        int state = 0;
        if (mask & Button1Mask)
            state |= LeftButton;
        if (mask & Button2Mask)
            state |= MiddleButton;
        if (mask & Button3Mask)
            state |= RightButton;
        if (mask & ShiftMask)
            state |= ShiftKey;
        if (mask & ControlMask)
            state |= ControlKey;
        if (mask & Mod1Mask)
            state |= AltKey;
        return state;
    }
    ViewPoint cursorPosition() override
    {
        ViewPoint root;
        unsigned mask = 0;
        return queryPointer(root, mask) ? root : ViewPoint{};
    }

    std::unique_ptr<FrameWindow> createFrameWindow(void* parent, std::int32_t width, std::int32_t height,
                                                   FrameWindowClient& client) override
    {
        return X11FrameWindow::create(parent, width, height, client);
    }
    // Called as a drag loop idles: every window paints what was exposed and sends
    // what was drawn since.
    void dispatchOnePaint() override
    {
        X11FrameWindow::endPressState();
        const std::vector<X11FrameWindow*> windows = X11FrameWindow::openWindows();
        for (X11FrameWindow* window : windows)
            window->handleExposures();
    }
    std::unique_ptr<PlatformBitmap> loadBitmap(std::int32_t resourceId) override
    {
        return loadLibraryBitmap(resourceId);
    }
    void initializeThread() override {}
    void uninitializeThread() override {}
    std::unique_ptr<DrawingRoutines> resolveDrawingRoutines() override { return nullptr; }

private:
    std::uint32_t lastSent_ = 0;

    static bool queryPointer(ViewPoint& root, unsigned& mask)
    {
        for (X11FrameWindow* window : X11FrameWindow::openWindows()) {
            if (window->queryPointer(root, mask))
                return true;
        }
        return false;
    }
};

}  // namespace

GuiPlatform& buildGuiPlatform()
{
    static X11GuiPlatform platform;
    return platform;
}
