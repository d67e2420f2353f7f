// The window class of this library's editor frames, "Plugin" and the module handle in
// hex, so that libraries loaded side by side keep their own. Registered by the first
// frame window and unregistered with the last.
#pragma once

#include <windows.h>

// "Plugin%08x" of the module handle's low 32 bits.
const char* frameWindowClassName();

// Registers the class on first use; false when it cannot be.
bool acquireFrameWindowClass(WNDPROC procedure);
// Unregisters it when no frame window of the library is left.
void releaseFrameWindowClass();

// Whether the user swapped the mouse buttons, read when the class was first registered.
bool mouseButtonsSwapped();
