// Keeps the X errors of one connection from ending the process: while a trap lives,
// errors on its display are counted instead of reaching the process's error handler
// (whose default exits), and errors on other displays still go to that handler. The
// host's window may vanish at any moment, so every request about it is made inside a
// trap. Traps nest; they are for the thread that owns the display.
#pragma once

#include <X11/Xlib.h>

class XErrorTrap {
public:
    explicit XErrorTrap(Display* display);
    // Waits for the server's answers (so that their errors arrive) and uninstalls.
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Waits for the server's answers; true when any request made so far failed.
    bool failed();
    // The display was closed meanwhile: the trap no longer waits for it.
    void forgetDisplay() { display_ = nullptr; }

private:
    Display* display_;
    XErrorTrap* outer_;
    int (*previous_)(Display*, XErrorEvent*);
    int errors_ = 0;

    static int handle(Display* display, XErrorEvent* error);
};
