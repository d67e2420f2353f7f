// The editor host program running under wine on a virtual display, and its window
// driven with real pointer and key input through xdotool.
//
// Coordinates: the program writes its client area's place on the screen to its log
// ("window <left> <top> <width> <height>"). With Xvfb and no window manager, wine's
// screen coordinates are those of the X root window, so an editor point (x, y) is the
// root point (left + x, top + y) whatever decorations the window has. Captures are of
// the program's X window (found by its title), cropped to the client area at its
// offset within that window.
#pragma once

#include "HostLog.h"
#include "PpmImage.h"
#include "VirtualDisplay.h"

#include "gui/ViewRect.h"
#include "platform/ChildProcess.h"

#include <optional>
#include <string>
#include <vector>

class HostedEditorWindow {
public:
    HostedEditorWindow(const VirtualDisplay& display, const std::string& logPath);
    // Kills the program if it still runs.
    ~HostedEditorWindow() = default;

    // Runs wineRun (none when "", for a native program), then the program and its
    // arguments, then logPath, with the display,
    // and waits for the window to be shown and found; false, with the reason in
    // error(), when that fails.
    bool start(const std::string& wineRun, const std::vector<std::string>& programAndArguments);
    const std::string& error() const { return error_; }
    const HostLog& log() const { return log_; }
    // The client area on the screen, and the X window's id.
    const ViewRect& client() const { return client_; }
    const std::string& windowId() const { return windowId_; }

    // Pointer and keys; points are in editor pixels. Key names are X key names
    // ("shift", "ctrl", "Return").
    void moveTo(ViewPoint point);
    void press() const;
    void release() const;
    void keyDown(const std::string& key) const;
    void keyUp(const std::string& key) const;
    void key(const std::string& key) const;
    void type(const std::string& text) const;

    // The client area now; empty when the capture fails.
    PpmImage capture() const;
    // The client area written to a picture file (the format from its name); true when it
    // was.
    bool captureTo(const std::string& file) const;

    // Waits for the program to end by itself (after Escape closed its window); true
    // when it exited with status 0 in time.
    bool waitForExit(double timeoutSeconds);

private:
    bool findWindow();
    void xdotool(std::vector<std::string> arguments) const;
    std::vector<std::string> cropArguments() const;

    const VirtualDisplay& display_;
    HostLog log_;
    ChildProcess program_;
    ViewRect client_;
    ViewPoint windowOrigin_;
    std::optional<ViewPoint> pointer_;  // where moveTo put the pointer last
    std::string windowId_;
    std::string error_;
};
