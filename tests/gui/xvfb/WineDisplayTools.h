// The programs a test of a Windows program under wine on a virtual display runs: the X
// server, the input and capture tools, and wine itself. Each is a full path, or ""
// when this machine lacks it.
#pragma once

#include <string>

struct WineDisplayTools {
    WineDisplayTools();

    std::string xvfb;
    std::string xdotool;
    std::string import;
    std::string wine;  // where the build's wine-run looks for it

    // The missing ones by name and package, comma-separated; "" when none is.
    std::string missing() const;
};
