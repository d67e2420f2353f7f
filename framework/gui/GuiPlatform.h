// The services the toolkit takes from the system it runs on: clock, pointer and keys,
// windows, bitmaps from the library's resources and per-thread set-up. One
// implementation per platform (Win32, X11, and a headless one that tests script);
// guiPlatform() answers the one in use.
#pragma once

#include "FrameWindow.h"
#include "PlatformBitmap.h"
#include "ViewRect.h"

#include <cstdint>
#include <memory>

// Kept while an editor frame lives: the optional drawing routines it resolved.
class DrawingRoutines {
public:
    virtual ~DrawingRoutines() = default;
};

class GuiPlatform {
public:
    virtual ~GuiPlatform() = default;

    // Milliseconds since start-up, and a pause of the calling thread.
    virtual std::uint32_t tickCount() = 0;
    virtual void sleep(std::uint32_t milliseconds) = 0;
    // The system's double-click time in milliseconds.
    virtual std::uint32_t doubleClickTime() = 0;

    // ButtonState bits for the buttons and modifier keys down now, with the physical
    // buttons swapped when the user swapped them.
    virtual int buttonState() = 0;
    // The pointer on the screen.
    virtual ViewPoint cursorPosition() = 0;

    // A child window of width x height at (0, 0) in parent, reporting to client. Null
    // when it cannot be made (or for a null parent).
    virtual std::unique_ptr<FrameWindow> createFrameWindow(void* parent, std::int32_t width, std::int32_t height,
                                                           FrameWindowClient& client) = 0;
    // Takes at most one pending paint message of the calling thread and handles it.
    virtual void dispatchOnePaint() = 0;

    // The bitmap resource of that ID in the plug-in library; null when there is none.
    virtual std::unique_ptr<PlatformBitmap> loadBitmap(std::int32_t resourceId) = 0;

    // Per-thread component set-up (OLE on Windows), paired.
    virtual void initializeThread() = 0;
    virtual void uninitializeThread() = 0;

    // Resolves the optional system drawing routines for the process; they stay
    // available at least while the answer lives.
    virtual std::unique_ptr<DrawingRoutines> resolveDrawingRoutines() = 0;
};

// The platform in use: the one the build provides, unless replaced.
GuiPlatform& guiPlatform();
// Replaces it (tests install a headless one); null goes back to the build's own.
void setGuiPlatform(GuiPlatform* platform);
