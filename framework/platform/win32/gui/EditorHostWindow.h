// A top-level window for a program that hosts one effect's editor by itself: it is
// sized for the editor, opens it through the dispatcher, and runs the message loop with
// the editor's idle on a timer until it is closed (Escape closes it too).
#pragma once

#include "gui/ViewRect.h"

#include <cstdint>

struct AEffect;

class EditorHostWindow {
public:
    // Makes the program's own module the one the toolkit takes bitmaps and its window
    // class from, so it must exist before the effect is made.
    EditorHostWindow();
    // Closes the editor and the window if they are still open.
    ~EditorHostWindow();
    EditorHostWindow(const EditorHostWindow&) = delete;
    EditorHostWindow& operator=(const EditorHostWindow&) = delete;

    // Creates the window titled title with its client area at position on the screen and
    // the size of the effect's editor rectangle, opens the editor in it and shows it.
    // False when the effect has no editor or a step fails.
    bool open(AEffect* effect, const char* title, ViewPoint position);
    // Creates and shows the window alone, with a client area of width x height, for a
    // host that opens the editor in it itself (through handle()).
    bool openWindow(int width, int height, const char* title, ViewPoint position);
    // The window, as effEditOpen takes it; null before a window is open.
    void* handle() const;
    // Handles the thread's pending messages (the editor's windows' among them) without
    // waiting.
    void handleEvents();
    // The client area's place on the screen.
    ViewRect clientOnScreen() const;
    // Handles messages, idling the editor every idleMilliseconds, until the window is
    // closed; the editor is closed first.
    void run(std::uint32_t idleMilliseconds);

    // The effect and the window, with the system types they need.
    struct State;

private:
    // The window, not yet shown; false when it cannot be made.
    bool createWindow(int width, int height, const char* title, ViewPoint position);

    State* state_;
};
