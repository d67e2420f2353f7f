/*
 * Implements the toolkit's frame window as a child of a window the host passes in, on its own
 * display connection, drawn through a WindowImage. create checks the parent, opens the connection
 * and makes the child with the parent's visual and depth; every frame registers in a process-wide
 * list for its lifetime. handleEvents drains the connection and dispatch routes each event to the
 * edit box or the frame: exposures gather into one rectangle that paintExposed has the client
 * repaint, presses of buttons 1 to 3 reach the client with a surface while a press state is
 * recorded, and the host destroying the window is reported to the client. A shared alive flag lets
 * the loop stop when the client deletes the frame during an event.
 */
#include "X11FrameWindow.h"

#include "X11EditBox.h"
#include "XErrorTrap.h"

#include "platform/raster/RasterSurface.h"

#include <algorithm>
#include <cstdint>

namespace {

// Frames from construction to destruction, in creation order.
std::vector<X11FrameWindow*> openFrames;
// pressHandled is true only during the client's windowPress call, and pressMask holds that press's
// button state; both are shared by all frames.
bool pressHandled = false;
unsigned pressMask = 0;

// Any button other than 1 and 2 maps to Button3's mask; dispatch passes only buttons 1 to 3.
unsigned buttonMask(unsigned button)
{
    switch (button) {
    case Button1:
        return Button1Mask;
    case Button2:
        return Button2Mask;
    default:
        return Button3Mask;
    }
}

// The bounding box of both, an empty one ignored; e.g. {0,0,10,10} and {20,5,30,15} give
// {0,0,30,15}.
ViewRect unite(const ViewRect& a, const ViewRect& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace

std::unique_ptr<X11FrameWindow> X11FrameWindow::create(void* parent, std::int32_t width, std::int32_t height,
                                                       FrameWindowClient& client)
{
    // The parent is a window id carried in the pointer; 0 is refused.
    const Window parentWindow = static_cast<Window>(reinterpret_cast<std::uintptr_t>(parent));
    if (parentWindow == 0 || width <= 0 || height <= 0)
        return nullptr;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    // From here the destructor closes the display and whatever was made on it.
    std::unique_ptr<X11FrameWindow> frame(new X11FrameWindow(display, client));
    // Errors from requests on a bad parent id arrive asynchronously; the trap turns them into
    // failed().
    XErrorTrap trap(display);
    XWindowAttributes parentAttributes{};
    // The parent must be InputOutput to hold a drawn child.
    if (!XGetWindowAttributes(display, parentWindow, &parentAttributes) || trap.failed() ||
        parentAttributes.c_class != InputOutput)
        return nullptr;
    // The child shares the parent's root, visual and depth; WindowImage then decides whether that
    // visual is usable.
    frame->root_ = parentAttributes.root;
    frame->visual_ = parentAttributes.visual;
    frame->depth_ = parentAttributes.depth;

    XSetWindowAttributes attributes{};
    // No background: the image covers the window, and the server clearing it first
    // would flicker.
    attributes.background_pixmap = None;
    // StructureNotifyMask brings the DestroyNotify sent when the host destroys this window.
    attributes.event_mask = ExposureMask | ButtonPressMask | StructureNotifyMask;
    frame->window_ = XCreateWindow(display, parentWindow, 0, 0, static_cast<unsigned>(width),
                                   static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                   CWBackPixmap | CWEventMask, &attributes);
    if (trap.failed()) {
        // Cleared so the destructor does not destroy an id that was never made.
        frame->window_ = 0;
        return nullptr;
    }
    frame->image_ = std::make_unique<WindowImage>(display, frame->window_, frame->visual_, frame->depth_, width,
                                                  height);
    // An unsupported visual ends creation; the frame's destructor frees the window and the
    // connection.
    if (!frame->image_->valid())
        return nullptr;
    XMapWindow(display, frame->window_);
    if (trap.failed())
        return nullptr;
    return frame;
}

X11FrameWindow::X11FrameWindow(Display* display, FrameWindowClient& client) : display_(display), client_(client)
{
    // Registered in the constructor so that every path out of create, failed or not, unregisters
    // in the destructor.
    openFrames.push_back(this);
}

X11FrameWindow::~X11FrameWindow()
{
    *alive_ = false;
    // Removes this frame's entry from the list.
    openFrames.erase(std::remove(openFrames.begin(), openFrames.end(), this), openFrames.end());
    // The box may outlive the frame; detaching stops its destructor from using the frame or the
    // closed display.
    if (editBox_)
        editBox_->detach();
    {
        XErrorTrap trap(display_);
        // The image and its graphics context are freed before the window, all inside the trap,
        // which ends before the display it watches is closed.
        image_.reset();
        // Gone already when the host destroyed its window.
        if (window_ && !destroyedByHost_)
            XDestroyWindow(display_, window_);
    }
    XCloseDisplay(display_);
}

// True, with mask set, only while a press is being handed to the client.
bool X11FrameWindow::pressState(unsigned& mask)
{
    if (pressHandled)
        mask = pressMask;
    return pressHandled;
}

void X11FrameWindow::endPressState()
{
    pressHandled = false;
}

const std::vector<X11FrameWindow*>& X11FrameWindow::openWindows()
{
    return openFrames;
}

ViewPoint X11FrameWindow::screenOrigin() const
{
    // {0,0} when there is no window or the translation fails.
    if (!window_ || destroyedByHost_)
        return {};
    XErrorTrap trap(display_);
    int x = 0;
    int y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display_, window_, root_, 0, 0, &x, &y, &child) ||
        trap.failed())
        return {};
    return {x, y};
}

bool X11FrameWindow::queryPointer(ViewPoint& root, unsigned& mask) const
{
    if (!window_ || destroyedByHost_)
        return false;
    XErrorTrap trap(display_);
    Window rootWindow = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    if (!XQueryPointer(display_, window_, &rootWindow, &child, &rootX, &rootY, &x, &y, &mask) || trap.failed())
        return false;
    root = {rootX, rootY};
    return true;
}

std::unique_ptr<DrawingSurface> X11FrameWindow::deviceContext()
{
    if (!window_ || destroyedByHost_)
        return nullptr;
    // The surface sends what was drawn when it is destroyed.
    return image_->surface();
}

std::unique_ptr<EditBox> X11FrameWindow::createEditBox(const EditBoxLayout& layout, EditBoxClient& client)
{
    // Only one edit box at a time.
    if (!window_ || destroyedByHost_ || editBox_)
        return nullptr;
    std::unique_ptr<X11EditBox> box = X11EditBox::open(*this, layout, client);
    // The frame keeps a raw pointer; the caller owns the box, and a failed open leaves editBox_
    // null.
    editBox_ = box.get();
    return box;
}

void* X11FrameWindow::nativeHandle() const
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window_));
}

void X11FrameWindow::handleEvents()
{
    if (!window_ || destroyedByHost_)
        return;
    // A call made from inside an event's handling only repaints exposures, so the event loop is
    // never nested.
    if (dispatching_) {
        handleExposures();
        return;
    }
    dispatching_ = true;
    // The local copy keeps the flag readable after the client has deleted the frame, whose
    // destructor sets it false.
    const std::shared_ptr<bool> alive = alive_;
    XErrorTrap trap(display_);
    // Stops as soon as the frame is deleted or its window destroyed by the host, leaving later
    // events queued.
    while (*alive && !destroyedByHost_ && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        dispatch(event);
    }
    // A client that deleted the window from an event took the display with it.
    if (*alive)
        dispatching_ = false;
    else
        trap.forgetDisplay();
}

void X11FrameWindow::handleExposures()
{
    if (!window_ || destroyedByHost_)
        return;
    XErrorTrap trap(display_);
    XEvent event;
    // Takes every queued exposure of the frame itself, gathering them into one area before
    // painting.
    while (XCheckTypedWindowEvent(display_, window_, Expose, &event))
        expose(event.xexpose);
    paintExposed();
    // One edit box exposure is enough, since the box redraws its whole window.
    if (editBox_ && XCheckTypedWindowEvent(display_, editBox_->window(), Expose, &event))
        editBox_->exposed();
    // Sends what the paint and any other drawing changed.
    image_->send();
}

void X11FrameWindow::dispatch(XEvent& event)
{
    const Window target = event.xany.window;
    // Events for the edit box's window go to the box alone.
    if (editBox_ && target == editBox_->window()) {
        if (event.type == KeyPress)
            editBox_->key(event.xkey);
        else if (event.type == FocusOut)
            editBox_->focusOut(event.xfocus);
        else if (event.type == Expose && event.xexpose.count == 0)
            editBox_->exposed();
        return;
    }
    if (target != window_)
        return;
    switch (event.type) {
    case Expose:
        expose(event.xexpose);
        // A count of 0 marks the last exposure of a series, so the gathered area is painted once.
        if (event.xexpose.count == 0)
            paintExposed();
        break;
    case ButtonPress:
        // Buttons 4 to 7 are wheel turns, which the host passes on by itself.
        if (event.xbutton.button >= Button1 && event.xbutton.button <= Button3) {
            // The state before the event, with the button pressed.
            pressMask = event.xbutton.state | buttonMask(event.xbutton.button);
            // Set only around windowPress so pressState answers only during the client's handling.
            pressHandled = true;
            if (auto surface = image_->surface())
                client_.windowPress(*surface, {event.xbutton.x, event.xbutton.y});
            pressHandled = false;
        }
        break;
    case DestroyNotify:
        if (event.xdestroywindow.window == window_) {
            // Marked before the client hears of it, so every later call skips requests on the
            // destroyed window.
            destroyedByHost_ = true;
            client_.windowDestroyed();
        }
        break;
    default:
        break;
    }
}

void X11FrameWindow::expose(const XExposeEvent& event)
{
    // E.g. an exposure at x 5, y 10, 20 x 30 adds {5,10,25,40} to the area.
    exposed_ = unite(exposed_, {event.x, event.y, event.x + event.width, event.y + event.height});
}

void X11FrameWindow::paintExposed()
{
    // Clipped to the canvas and reset, so each exposure is painted once.
    const ViewRect update = exposed_.intersect(image_->canvas().bounds());
    exposed_ = {};
    if (update.isEmpty())
        return;
    {
        // A plain surface, not a sending one, so that the single send below can pass update as the
        // lost area.
        RasterSurface surface(image_->canvas());
        client_.windowPaint(surface, update);
    }
    // Passing update as lost resends the exposed area even where its pixels match what was last
    // sent.
    image_->send(update);
}
