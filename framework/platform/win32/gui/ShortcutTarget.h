// Follows a shell shortcut (.lnk) to the file it points at.
#pragma once

#include <windows.h>

#include <string>

// Whether the path's extension after its last dot is "lnk", in any case.
bool isShortcutPath(const std::string& path);
// The target's short path; the shortcut's own path when it cannot be resolved.
std::string shortcutTarget(const std::string& path, HWND window);
