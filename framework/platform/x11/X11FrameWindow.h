// The editor frame's window on X11: a child of the host's window, on a connection of
// its own to the host's display (so that editors of several plug-ins in one process
// never read each other's events). It is drawn by the software raster through a
// WindowImage. The host owns the event loop and only calls the editor's idle, so the
// window reads its events there: exposures become paints, button presses presses, and
// keys and focus changes go to the open edit box. The host destroying its window is
// seen as this window's destruction.
#pragma once

#include "WindowImage.h"

#include "gui/FrameWindow.h"

#include <X11/Xlib.h>

#include <memory>
#include <vector>

class X11EditBox;

class X11FrameWindow final : public FrameWindow {
public:
    // Null without a display, for a parent that is no window, or one whose visual the
    // raster cannot draw to (only TrueColor of 24 or 32 bits).
    static std::unique_ptr<X11FrameWindow> create(void* parent, std::int32_t width, std::int32_t height,
                                                  FrameWindowClient& client);
    ~X11FrameWindow() override;
    X11FrameWindow(const X11FrameWindow&) = delete;
    X11FrameWindow& operator=(const X11FrameWindow&) = delete;

    ViewPoint screenOrigin() const override;
    std::unique_ptr<DrawingSurface> deviceContext() override;
    // X has no drops the toolkit takes.
    bool enableDrops(bool) override { return false; }
    std::unique_ptr<EditBox> createEditBox(const EditBoxLayout& layout, EditBoxClient& client) override;
    void* nativeHandle() const override;
    // Handles every pending event; while a press is being handled (a drag loop idling),
    // only exposures.
    void handleEvents() override;

    // For the platform: the windows open now, the pointer and buttons (root coordinates,
    // X's state mask) and, while a drag loop idles, exposures and pixels sent.
    static const std::vector<X11FrameWindow*>& openWindows();
    bool queryPointer(ViewPoint& root, unsigned& mask) const;
    void handleExposures();
    // The buttons and modifiers (X's state mask) of the press being handled, from its
    // event, until its handler first waits: a quick click is over on the server by the
    // time the idle gets to it, and would be lost if the handler asked the server.
    static bool pressState(unsigned& mask);
    static void endPressState();

    // For the edit box.
    Display* display() const { return display_; }
    Window window() const { return window_; }
    Visual* visual() const { return visual_; }
    int depth() const { return depth_; }
    bool editBoxColors(RgbaColor& text, RgbaColor& fill) { return client_.editBoxColors(text, fill); }
    void editBoxGone() { editBox_ = nullptr; }

private:
    X11FrameWindow(Display* display, FrameWindowClient& client);
    void dispatch(XEvent& event);
    void expose(const XExposeEvent& event);
    void paintExposed();

    Display* display_;
    FrameWindowClient& client_;
    Window window_ = 0;
    Window root_ = 0;  // of the parent's screen
    Visual* visual_ = nullptr;
    int depth_ = 0;
    std::unique_ptr<WindowImage> image_;
    X11EditBox* editBox_ = nullptr;
    ViewRect exposed_;
    bool destroyedByHost_ = false;
    bool dispatching_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
