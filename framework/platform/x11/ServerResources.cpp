/*
 * Counts every client connected to the X server, and the resources they hold, through the
 * X-Resource extension, with windows, pixmaps and graphics contexts broken out by the name of
 * their resource-type atom. countServerResources opens its own connection on the default display,
 * fetches the client list, then each client's per-type counts, and frees each reply before closing
 * the connection. printServerResources calls it and prints one line of counts, or the error.
 */
#include "ServerResources.h"

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

#include <cstdio>
#include <cstring>

namespace {

// Types are matched by their atom's name rather than by atom value, because atom values are
// assigned by each server; a type whose name cannot be fetched matches nothing and adds 0.
long countOf(const XResType& type, Display* display, const char* name)
{
    char* atomName = XGetAtomName(display, type.resource_type);
    const bool match = atomName && std::strcmp(atomName, name) == 0;
    if (atomName)
        XFree(atomName);
    return match ? static_cast<long>(type.count) : 0;
}

}  // namespace

bool countServerResources(ServerResources& counts, std::string& error)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        error = "no X display";
        return false;
    }
    int eventBase = 0;
    int errorBase = 0;
    if (!XResQueryExtension(display, &eventBase, &errorBase)) {
        XCloseDisplay(display);
        error = "the X server lacks the X-Resource extension";
        return false;
    }
    int clientCount = 0;
    XResClient* clients = nullptr;
    XResQueryClients(display, &clientCount, &clients);
    // Reset before summing, so a struct that held an earlier count starts again from zero.
    counts = {};
    counts.clients = clientCount;
    for (int i = 0; i < clientCount; ++i) {
        int typeCount = 0;
        XResType* types = nullptr;
        XResQueryClientResources(display, clients[i].resource_base, &typeCount, &types);
        for (int t = 0; t < typeCount; ++t) {
            counts.windows += countOf(types[t], display, "WINDOW");
            counts.pixmaps += countOf(types[t], display, "PIXMAP");
            counts.graphicsContexts += countOf(types[t], display, "GC");
            // Every type adds to total, so windows, pixmaps and graphics contexts are counted both
            // in their own field and here.
            counts.total += static_cast<long>(types[t].count);
        }
        if (types)
            XFree(types);
    }
    if (clients)
        XFree(clients);
    XCloseDisplay(display);
    return true;
}

bool printServerResources(const char* program, const char* when)
{
    ServerResources counts;
    std::string error;
    if (!countServerResources(counts, error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return false;
    }
    std::printf("resources %s %d %ld %ld %ld %ld\n", when, counts.clients, counts.windows, counts.pixmaps,
                counts.graphicsContexts, counts.total);
    return true;
}
