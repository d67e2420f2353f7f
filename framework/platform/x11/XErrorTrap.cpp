#include "XErrorTrap.h"

namespace {

// The innermost trap of the thread that traps.
thread_local XErrorTrap* innermost = nullptr;
// The handler the process had before the outermost trap, for errors of other displays
// (and of other threads while a trap is set).
int (*processHandler)(Display*, XErrorEvent*) = nullptr;

}  // namespace

XErrorTrap::XErrorTrap(Display* display) : display_(display), outer_(innermost)
{
    previous_ = XSetErrorHandler(&XErrorTrap::handle);
    if (!outer_)
        processHandler = previous_;
    innermost = this;
}

XErrorTrap::~XErrorTrap()
{
    if (display_)
        XSync(display_, False);
    innermost = outer_;
    XSetErrorHandler(previous_);
}

bool XErrorTrap::failed()
{
    if (display_)
        XSync(display_, False);
    return errors_ != 0;
}

int XErrorTrap::handle(Display* display, XErrorEvent* error)
{
    for (XErrorTrap* trap = innermost; trap; trap = trap->outer_) {
        if (trap->display_ == display) {
            ++trap->errors_;
            return 0;
        }
    }
    return processHandler ? processHandler(display, error) : 0;
}
