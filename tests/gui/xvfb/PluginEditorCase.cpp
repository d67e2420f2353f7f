/*
 * Helpers for building cases: skin sizes that record unreadable files, the box around a point, and
 * lower-casing.
 */
#include "PluginEditorCase.h"

#include <algorithm>
#include <cctype>

BmpSize PluginEditorCase::skinSize(const std::string& path)
{
    const std::string file = std::string(PLUGIN_SOURCES) + "/" + path;
    const BmpSize size = readBmpSize(file);
    if (size.height <= 0)
        problem += (problem.empty() ? "cannot read " : ", ") + file;
    return size;
}

ViewRect around(ViewPoint p)
{
    constexpr int kReach = 4;
    // For example, (10, 10) gives left 6, top 6, right 15 and bottom 15.
    return {p.x - kReach, p.y - kReach, p.x + kReach + 1, p.y + kReach + 1};
}

std::string lowerCase(std::string text)
{
    // The cast to unsigned char keeps bytes above 127 within tolower's defined range.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
