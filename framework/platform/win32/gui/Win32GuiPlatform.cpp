/*
 * Implements the GUI platform over Win32, with most methods making a single system call each.
 * Button state reads the asynchronous key state and maps it through the swap setting, and OLE is
 * set up per thread. buildGuiPlatform hands out one function-static instance, which is created on
 * the first call.
 */
#include "Win32GuiPlatform.h"

#include "FrameWindowClass.h"
#include "SystemDrawingRoutines.h"
#include "Win32Bitmap.h"
#include "Win32FrameWindow.h"
#include "gui/ButtonState.h"
#include "platform/BuildGuiPlatform.h"

#include <ole2.h>
#include <windows.h>

namespace {

bool keyDown(int key)
{
    // The high bit of the result is set while the key is held down.
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

}  // namespace

std::uint32_t Win32GuiPlatform::tickCount()
{
    return GetTickCount();
}

void Win32GuiPlatform::sleep(std::uint32_t milliseconds)
{
    Sleep(milliseconds);
}

std::uint32_t Win32GuiPlatform::doubleClickTime()
{
    return GetDoubleClickTime();
}

int Win32GuiPlatform::buttonState()
{
    // GetAsyncKeyState reports the physical buttons.
    const bool swapped = mouseButtonsSwapped();
    int state = 0;
    if (keyDown(VK_LBUTTON))
        state |= swapped ? RightButton : LeftButton;
    if (keyDown(VK_MBUTTON))
        state |= MiddleButton;
    if (keyDown(VK_RBUTTON))
        state |= swapped ? LeftButton : RightButton;
    if (keyDown(VK_SHIFT))
        state |= ShiftKey;
    if (keyDown(VK_CONTROL))
        state |= ControlKey;
    if (keyDown(VK_MENU))
        state |= AltKey;
    return state;
}

ViewPoint Win32GuiPlatform::cursorPosition()
{
    POINT point{};
    GetCursorPos(&point);
    return ViewPoint{point.x, point.y};
}

std::unique_ptr<FrameWindow> Win32GuiPlatform::createFrameWindow(void* parent, std::int32_t width,
                                                                 std::int32_t height, FrameWindowClient& client)
{
    return Win32FrameWindow::create(static_cast<HWND>(parent), width, height, client);
}

void Win32GuiPlatform::dispatchOnePaint()
{
    MSG message;
    // Only one pending WM_PAINT is removed and dispatched; every other message stays in the queue.
    if (PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessageA(&message);
}

std::unique_ptr<PlatformBitmap> Win32GuiPlatform::loadBitmap(std::int32_t resourceId)
{
    return Win32Bitmap::load(resourceId);
}

void Win32GuiPlatform::initializeThread()
{
    // This must be matched by uninitializeThread on the same thread. OleInitialize also
    // initializes COM, which drag and drop and the shell link object in shortcutTarget both need.
    OleInitialize(nullptr);
}

void Win32GuiPlatform::uninitializeThread()
{
    OleUninitialize();
}

std::unique_ptr<DrawingRoutines> Win32GuiPlatform::resolveDrawingRoutines()
{
    return resolveSystemDrawingRoutines();
}

GuiPlatform& buildGuiPlatform()
{
    static Win32GuiPlatform platform;
    return platform;
}
