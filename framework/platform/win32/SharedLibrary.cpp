/*
 * Loads a DLL for the object's lifetime and looks up its exports. A failed load leaves handle_
 * null and sets error_, and symbol then returns null.
 */
#include "platform/SharedLibrary.h"

#include <windows.h>

const char* SharedLibrary::fileSuffix()
{
    return ".dll";
}

SharedLibrary::SharedLibrary(const std::string& path)
{
    std::string file = path;
    for (char& c : file)
        if (c == '/')
            c = '\\';
    // A bare name gets ".\\" so that it is taken from the current directory; "fx.dll" becomes
    // ".\\fx.dll".
    if (file.find('\\') == std::string::npos)
        file = ".\\" + file;
    // Suppresses the system's critical-error dialog during the load, then restores the previous
    // mode.
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS);
    handle_ = LoadLibraryA(file.c_str());
    SetErrorMode(previous);
    if (!handle_)
        error_ = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
}

SharedLibrary::~SharedLibrary()
{
    if (handle_)
        FreeLibrary(static_cast<HMODULE>(handle_));
}

void* SharedLibrary::symbol(const char* name) const
{
    return handle_ ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name)) : nullptr;
}
