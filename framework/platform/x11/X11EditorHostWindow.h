// A top-level X window for a program that hosts one effect's editor by itself, as
// hosts on Linux do: it is sized for the editor, gives the editor its window id, and
// idles the editor on a timer from its own event loop until it is closed (Escape or the
// window manager's close). Needs the display named by DISPLAY.
#pragma once

#include "gui/ViewRect.h"

#include <cstdint>

struct AEffect;

class X11EditorHostWindow {
public:
    X11EditorHostWindow();
    // Closes the editor and the window if they are still open.
    ~X11EditorHostWindow();
    X11EditorHostWindow(const X11EditorHostWindow&) = delete;
    X11EditorHostWindow& operator=(const X11EditorHostWindow&) = delete;

    // Creates the window titled title at position on the screen with the size of the
    // effect's editor rectangle, shows it with the keyboard focus and opens the editor
    // in it. False without a display, or when the effect has no editor or will not open it.
    bool open(AEffect* effect, const char* title, ViewPoint position);
    // Creates and shows the window alone, with a client area of width x height, for a
    // host that opens the editor in it itself (through handle()). False without a display.
    bool openWindow(int width, int height, const char* title, ViewPoint position);
    // The window's id, as effEditOpen takes it; null before a window is open.
    void* handle() const;
    // Handles the window's pending events (the editor handles its own at idle).
    void handleEvents();
    // Whether Escape or the window manager's close has asked the window to close.
    bool closeRequested() const;
    // Gives the client area the size width x height, as hosts do when an editor asks
    // for its size; false before a window is open or for an empty size.
    bool resize(int width, int height);
    // Closes the editor and opens it again in the same window (for tests counting what
    // each opening leaves behind); false when it will not open.
    bool reopenEditor();
    // The client area's place on the screen.
    ViewRect clientOnScreen() const;
    // Idles the editor every idleMilliseconds and handles the window's events until the
    // window is closed; the editor is closed first.
    void run(std::uint32_t idleMilliseconds);
    // Idles the editor once, after handling the window's events.
    void idle();
    // Destroys the window with the editor still open in it, as a careless host may; the
    // editor is closed by the destructor.
    void destroyWindowFirst();

    // The display and the window, with the system types they need.
    struct State;

private:
    State* state_;
};
