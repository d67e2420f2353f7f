// The library load routine: the loader hands over the module instance handle.
#include "host/ModuleState.h"

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD, LPVOID)
{
    moduleInstance = instance;
    return TRUE;
}
