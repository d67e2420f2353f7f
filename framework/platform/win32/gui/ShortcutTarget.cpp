/*
 * Tells shortcut paths by their extension, and resolves a shortcut through the shell's link
 * object: it loads the file through IPersistFile, resolves it without UI and reads the target's
 * path back. Any failing step leaves the shortcut's own path as the answer.
 */
#include "ShortcutTarget.h"

#include <ole2.h>
#include <shlobj.h>

#include <cctype>

bool isShortcutPath(const std::string& path)
{
    const auto dot = path.rfind('.');
    // The dot must be exactly four characters from the end, so "a.LNK" passes but "a.lnkx" and a
    // name with no dot do not.
    if (dot == std::string::npos || path.size() - dot != 4)
        return false;
    const char* extension = ".lnk";
    for (std::size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(path[dot + i])) != extension[i])
            return false;
    return true;
}

std::string shortcutTarget(const std::string& path, HWND window)
{
    std::string target = path;
    IShellLinkA* link = nullptr;
    // Creation fails when COM is not initialized on the calling thread, and the path then comes
    // back unchanged.
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link))))
        return target;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        WCHAR widePath[MAX_PATH];
        if (MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, widePath, MAX_PATH) > 0 &&
            SUCCEEDED(file->Load(widePath, STGM_READ))) {
            // No dialogue; give up looking for a moved target after 500 ms.
            const DWORD resolveFlags = SLR_NO_UI | (500u << 16);
            if (SUCCEEDED(link->Resolve(window, resolveFlags))) {
                char resolved[1024];
                WIN32_FIND_DATAA found;
                // Only S_OK replaces the answer; any other result, even another success code,
                // keeps the shortcut's own path.
                if (link->GetPath(resolved, sizeof(resolved), &found, SLGP_SHORTPATH) == S_OK)
                    target = resolved;
            }
        }
        file->Release();
    }
    link->Release();
    return target;
}
