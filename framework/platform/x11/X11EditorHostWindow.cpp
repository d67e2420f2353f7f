/*
 * Hosts an effect's editor in a top-level X window on its own display connection. State holds the
 * connection, the window, the WM_DELETE_WINDOW atom and the effect, and wraps the dispatcher calls
 * that open, close and idle the editor, with editorOpen keeping the close from being sent twice.
 * open asks the effect for its editor rectangle, creates a fixed-size window of that size through
 * openWindow and opens the editor with the window's id. run then alternates idling with waiting on
 * the connection until handleEvents sees Escape or the window manager's close. The destructor
 * closes the editor before destroying the window and the connection.
 */
#include "X11EditorHostWindow.h"

#include "host/AEffect.h"
#include "host/ERect.h"
#include "host/EffectOpcodes.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdint>
#include <poll.h>

struct X11EditorHostWindow::State {
    Display* display = nullptr;
    Window window = 0;
    Atom deleteWindow = 0;
    AEffect* effect = nullptr;
    bool editorOpen = false;
    bool closing = false;

    // Index and value are 0 and opt is 0.0f for every opcode sent through here.
    VstIntPtr dispatch(std::int32_t opcode, void* ptr = nullptr)
    {
        return effect->dispatcher(effect, opcode, 0, 0, ptr, 0.0f);
    }
    bool openEditor()
    {
        // The window id travels as a pointer-sized integer; any nonzero reply counts as opened.
        editorOpen = dispatch(effEditOpen, reinterpret_cast<void*>(static_cast<std::uintptr_t>(window))) != 0;
        return editorOpen;
    }
    void closeEditor()
    {
        // The flag makes effEditClose go out at most once for each open, though run, reopenEditor
        // and the destructor all call this.
        if (editorOpen) {
            editorOpen = false;
            dispatch(effEditClose);
        }
    }
    void handleEvents()
    {
        while (display && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            // Events for any other window on this connection are discarded.
            if (event.xany.window != window)
                continue;
            // Keysym index 0 is the unshifted symbol, so Escape is recognised whatever the
            // modifiers.
            if (event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_Escape)
                closing = true;
            else if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow)
                closing = true;
        }
    }
};

X11EditorHostWindow::X11EditorHostWindow() : state_(new State) {}

X11EditorHostWindow::~X11EditorHostWindow()
{
    // The editor is closed while its window still exists; after destroyWindowFirst the window is
    // already 0 and only the close is sent.
    state_->closeEditor();
    if (state_->display) {
        if (state_->window)
            XDestroyWindow(state_->display, state_->window);
        XCloseDisplay(state_->display);
    }
    delete state_;
}

bool X11EditorHostWindow::open(AEffect* effect, const char* title, ViewPoint position)
{
    // A set display means a window is already open; one object holds only one.
    if (!effect || state_->display)
        return false;
    ERect* editorRect = nullptr;
    // The effect writes a pointer to its own rectangle; it stays null when the effect has no
    // editor.
    effect->dispatcher(effect, effEditGetRect, 0, 0, &editorRect, 0.0f);
    if (!editorRect)
        return false;
    // E.g. a rectangle {left 0, top 0, right 400, bottom 300} gives a 400 x 300 window.
    if (!openWindow(editorRect->right - editorRect->left, editorRect->bottom - editorRect->top, title, position))
        return false;
    state_->effect = effect;
    return state_->openEditor();
}

bool X11EditorHostWindow::openWindow(int width, int height, const char* title, ViewPoint position)
{
    if (state_->display || width <= 0 || height <= 0)
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    // Stored at once so the destructor closes the connection even if a later step fails.
    state_->display = display;
    const int screen = DefaultScreen(display);
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), position.x, position.y,
                                        static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                        BlackPixel(display, screen), WhitePixel(display, screen));
    state_->window = window;
    XStoreName(display, window, title);
    XSizeHints hints{};
    // Equal minimum and maximum sizes ask the window manager to keep the size fixed.
    hints.flags = PPosition | PMinSize | PMaxSize;
    hints.x = position.x;
    hints.y = position.y;
    hints.min_width = hints.max_width = width;
    hints.min_height = hints.max_height = height;
    XSetWMNormalHints(display, window, &hints);
    state_->deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    // With this protocol the window manager sends a ClientMessage on close, which handleEvents
    // turns into closing, instead of ending the connection.
    XSetWMProtocols(display, window, &state_->deleteWindow, 1);
    XSelectInput(display, window, KeyPressMask | StructureNotifyMask);
    XMapWindow(display, window);
    // Shown before the editor opens in it, and given the keyboard focus.
    for (XEvent event;;) {
        // XWindowEvent blocks for this window's structure events only; other events stay queued
        // for handleEvents.
        XWindowEvent(display, window, StructureNotifyMask, &event);
        if (event.type == MapNotify)
            break;
    }
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    // The sync makes the window mapped and focused on the server before its id is handed to the
    // editor.
    XSync(display, False);
    return true;
}

void* X11EditorHostWindow::handle() const
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(state_->window));
}

void X11EditorHostWindow::handleEvents()
{
    state_->handleEvents();
    if (state_->display)
        XFlush(state_->display);
}

bool X11EditorHostWindow::closeRequested() const
{
    return state_->closing;
}

bool X11EditorHostWindow::resize(int width, int height)
{
    if (!state_->display || !state_->window || width <= 0 || height <= 0)
        return false;
    // The fixed size the window was opened with changes; its place stays.
    XSizeHints hints{};
    long supplied = 0;
    // The current hints are read back so flags such as PPosition survive; only the sizes change.
    XGetWMNormalHints(state_->display, state_->window, &hints, &supplied);
    hints.flags |= PMinSize | PMaxSize;
    hints.min_width = hints.max_width = width;
    hints.min_height = hints.max_height = height;
    XSetWMNormalHints(state_->display, state_->window, &hints);
    XResizeWindow(state_->display, state_->window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // Synced so the new size is on the server before the caller or the editor looks at it.
    XSync(state_->display, False);
    return true;
}

bool X11EditorHostWindow::reopenEditor()
{
    if (!state_->display || !state_->window)
        return false;
    state_->closeEditor();
    return state_->openEditor();
}

ViewRect X11EditorHostWindow::clientOnScreen() const
{
    if (!state_->display)
        return {};
    XWindowAttributes attributes{};
    XGetWindowAttributes(state_->display, state_->window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    // The client area's origin (0,0) translated to root coordinates, combined with the size from
    // the attributes.
    XTranslateCoordinates(state_->display, state_->window, DefaultRootWindow(state_->display), 0, 0, &x, &y, &child);
    return {x, y, x + attributes.width, y + attributes.height};
}

void X11EditorHostWindow::idle()
{
    state_->handleEvents();
    // Only an open editor gets effEditIdle.
    if (state_->editorOpen)
        state_->dispatch(effEditIdle);
}

void X11EditorHostWindow::destroyWindowFirst()
{
    if (!state_->display || !state_->window)
        return;
    // The editor stays open in a destroyed window; clearing window afterwards keeps the destructor
    // from destroying it again.
    XDestroyWindow(state_->display, state_->window);
    XSync(state_->display, False);
    state_->window = 0;
}

void X11EditorHostWindow::run(std::uint32_t idleMilliseconds)
{
    if (!state_->display)
        return;
    // Waiting on the connection's socket lets window events end the wait before the timer does.
    pollfd connection{ConnectionNumber(state_->display), POLLIN, 0};
    // Each pass handles events and idles the editor, then flushes and waits; the poll result is
    // ignored, since either wakeup leads to the same pass.
    while (!state_->closing) {
        idle();
        XFlush(state_->display);
        // Woken by the window's events, else by the timer.
        poll(&connection, 1, static_cast<int>(idleMilliseconds));
    }
    // The editor is closed while its window still exists, once a close has been requested.
    state_->closeEditor();
}
