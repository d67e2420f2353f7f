/*
 * Looks up each tool on PATH; missing joins the names of those not found.
 */
#include "WineDisplayTools.h"

#include "VirtualDisplay.h"

#include <filesystem>
#include <utility>

WineDisplayTools::WineDisplayTools()
    : xvfb(programOnPath("Xvfb")), xdotool(programOnPath("xdotool")), import(programOnPath("import"))
{
    // wine64 on PATH comes first, then the fixed /usr/lib/wine/wine64, then plain wine.
    wine = programOnPath("wine64");
    if (wine.empty() && std::filesystem::exists("/usr/lib/wine/wine64"))
        wine = "/usr/lib/wine/wine64";
    if (wine.empty())
        wine = programOnPath("wine");
}

std::string WineDisplayTools::missing() const
{
    std::string list;
    for (const auto& [name, path] : {std::pair{"Xvfb (xvfb)", xvfb}, std::pair{"xdotool", xdotool},
                                     std::pair{"import (imagemagick)", import}, std::pair{"wine", wine}}) {
        if (path.empty())
            list += std::string(list.empty() ? "" : ", ") + name;
    }
    return list;
}
