// A window of the host's own for a plug-in's editor to open in, on whatever window
// system this build has: an X11 top-level window on Linux (X11EditorHostWindow), a Win32
// one on Windows (EditorHostWindow). The host opens, idles and closes the editor itself
// through the dispatcher, giving effEditOpen the window's handle().
//
//   auto window = openEditorParentWindow(400, 300, "editor");
//   if (window)
//       effect->dispatcher(effect, effEditOpen, 0, 0, window->handle(), 0.0f);
#pragma once

#include <memory>

class EditorParentWindow {
public:
    virtual ~EditorParentWindow() = default;

    // What effEditOpen takes: the X window's id or the HWND, as a pointer.
    virtual void* handle() const = 0;
    // Handles what the window system has sent without waiting: the window's own events
    // (on Windows every message of the thread's windows, the editor's among them).
    virtual void handleEvents() = 0;
};

// A shown top-level window with a client area of width x height; null where there is no
// window system (a build without one, Linux without a display that opens) or the window
// cannot be made. The window belongs to the calling thread: use it there.
std::unique_ptr<EditorParentWindow> openEditorParentWindow(int width, int height, const char* title);
