/*
 * Counts users of the frame window class in useCount: the first acquire registers it with the
 * given procedure, and the last release unregisters it. The mouse-button swap setting is read at
 * the first registration only and kept for the rest of the process.
 */
#include "FrameWindowClass.h"

#include "host/ModuleState.h"

#include <cstdint>
#include <cstdio>

namespace {

int useCount = 0;
bool swappedRead = false;
bool swapped = false;

HINSTANCE module()
{
    return static_cast<HINSTANCE>(moduleInstance);
}

}  // namespace

const char* frameWindowClassName()
{
    static char name[24];
    const auto handle = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(moduleInstance));
    // "Plugin" and eight hex digits take 14 of the 24 bytes; the static buffer is rewritten on
    // each call.
    std::snprintf(name, sizeof(name), "Plugin%08x", static_cast<unsigned>(handle));
    return name;
}

bool acquireFrameWindowClass(WNDPROC procedure)
{
    if (useCount == 0) {
        if (!swappedRead) {
            swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
            swappedRead = true;
        }
        WNDCLASSA windowClass{};
        windowClass.style = CS_GLOBALCLASS;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = module();
        windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        windowClass.lpszClassName = frameWindowClassName();
        // A class left registered because a window outlived its last release is reused.
        if (!RegisterClassA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return false;
    }
    ++useCount;
    return true;
}

void releaseFrameWindowClass()
{
    // A release with no matching acquire leaves the count at 0.
    if (useCount > 0 && --useCount == 0)
        UnregisterClassA(frameWindowClassName(), module());
}

bool mouseButtonsSwapped()
{
    return swapped;
}
