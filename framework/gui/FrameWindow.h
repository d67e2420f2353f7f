// The editor frame's own child window inside the host's window, as the platform gives
// it: its device context, its place on the screen, drops and the native edit box. The
// window reports paints, presses and its destruction to its client, the frame.
#pragma once

#include "DrawingSurface.h"
#include "RgbaColor.h"
#include "ViewRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EditBox;
class EditBoxClient;

class FrameWindowClient {
public:
    virtual ~FrameWindowClient() = default;
    // The window is being destroyed (by its owner or with the host's window).
    virtual void windowDestroyed() = 0;
    // A paint message with an update rectangle; the surface is the paint's device context.
    virtual void windowPaint(DrawingSurface& surface, const ViewRect& update) = 0;
    // A left, middle or right button press at a point of the window.
    virtual void windowPress(DrawingSurface& surface, ViewPoint point) = 0;
    // The colours of the open edit box; false when none is open.
    virtual bool editBoxColors(RgbaColor& text, RgbaColor& fill) = 0;
    // Dropped files (kind 0, size = their count) or one text (kind 1, size = its bytes),
    // at a point of the window; true when a view took them.
    virtual bool windowDrop(const std::vector<std::string>& items, std::int32_t size, std::int32_t kind,
                            ViewPoint point) = 0;
};

// How the native edit box is laid out: position and size in window pixels, its text,
// alignment (0 left, 1 centre, 2 right) and its font.
struct EditBoxLayout {
    ViewRect rect;
    std::string text;
    std::int32_t alignment = 0;
    std::int32_t fontHeight = 12;
    std::string fontFace = "Arial";
};

class FrameWindow {
public:
    // Destroys the window; its client is told nothing more.
    virtual ~FrameWindow() = default;

    // The window's top-left corner on the screen.
    virtual ViewPoint screenOrigin() const = 0;
    // The window's device context, released when the surface is destroyed. Null when the
    // window is gone.
    virtual std::unique_ptr<DrawingSurface> deviceContext() = 0;
    // Accepts dropped files and texts (where the platform has drag and drop); false
    // when it cannot.
    virtual bool enableDrops(bool enable) = 0;
    // Opens a single-line edit box of at most 255 characters over the window, all its
    // text selected and with the keyboard focus. Null when it cannot be made.
    virtual std::unique_ptr<EditBox> createEditBox(const EditBoxLayout& layout, EditBoxClient& client) = 0;
    // The platform's handle of the window, for the platform's own use.
    virtual void* nativeHandle() const = 0;
    // Handles the window's pending events where the host leaves that to the editor's
    // idle (X11); nothing where the host's own loop delivers them.
    virtual void handleEvents() {}
};

class EditBoxClient {
public:
    virtual ~EditBoxClient() = default;
    // Return was pressed or the box lost the keyboard focus. The client usually destroys
    // the box from here.
    virtual void editBoxDone() = 0;
};

class EditBox {
public:
    // Destroys the box with its font and brush.
    virtual ~EditBox() = default;
    // What the box holds now, at most 255 characters.
    virtual std::string text() const = 0;
};
