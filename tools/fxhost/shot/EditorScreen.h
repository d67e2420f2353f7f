// A screen with no display for the editor of a suite plug-in linked into fxhost: the
// headless window system, drawn by the software raster from the bitmaps built into
// fxhost. It is the GUI platform while it exists, so the plug-in is made after it and
// goes before it.
#pragma once

#include "platform/headless/HeadlessPlatform.h"
#include "platform/raster/Canvas.h"

#include <cstdint>

class HostedPlugin;

class EditorScreen {
public:
    // Bitmaps are taken at their ID plus bitmapIdOffset.
    explicit EditorScreen(std::int32_t bitmapIdOffset);
    ~EditorScreen();
    EditorScreen(const EditorScreen&) = delete;
    EditorScreen& operator=(const EditorScreen&) = delete;

    // Opens the plug-in's editor as a host would, paints it and, when asked, clicks its
    // about area open; then closes the editor and answers the picture. Throws a failure
    // when the plug-in has no editor or it does not open.
    Canvas draw(HostedPlugin& plugin, bool withAbout);

private:
    std::int32_t bitmapIdOffset_;
    HeadlessPlatform platform_;
};
