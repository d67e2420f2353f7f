// What the X server holds for all its clients, through the X-Resource extension: the
// client connections and their resources (windows, pixmaps, graphics contexts and the
// rest), for tests that look for resources an editor leaves behind.
#pragma once

#include <string>

struct ServerResources {
    int clients = 0;
    long windows = 0;
    long pixmaps = 0;
    long graphicsContexts = 0;
    long total = 0;  // of every kind, the counted ones included

    bool operator==(const ServerResources& o) const
    {
        return clients == o.clients && windows == o.windows && pixmaps == o.pixmaps &&
               graphicsContexts == o.graphicsContexts && total == o.total;
    }
    bool operator!=(const ServerResources& o) const { return !(*this == o); }
};

// The counts now on the display named by DISPLAY, the connection that counts included
// (it holds no resources); false, with the reason in error, without a display or the extension.
bool countServerResources(ServerResources& counts, std::string& error);

// The counts as an editor host's --cycles run reports them, one line on standard output:
// "resources <when> <clients> <windows> <pixmaps> <gcs> <all>"; false, with the reason on
// standard error after the program's name, when they cannot be counted.
bool printServerResources(const char* program, const char* when);
