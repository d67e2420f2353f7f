/*
 * Starts the editor host program on the virtual display, reads the client area's screen rectangle
 * from the program's log, then polls xdotool for a visible X window titled gui-editor-host whose
 * geometry encloses that rectangle. start must succeed before the other methods are used: moveTo
 * offsets editor points by the client's top-left corner, and captures crop with the window id and
 * origin that findWindow records. Input and capture each run xdotool or import as a child process
 * on the display; the input methods discard its result.
 */
#include "HostedEditorWindow.h"

#include <chrono>
#include <sstream>
#include <thread>

namespace {

// Wine's start-up in a fresh session (its desktop process and services) can take many
// seconds on a loaded machine.
constexpr auto kStartTimeout = std::chrono::seconds(90);

// The value of NAME=value in xdotool's --shell output; -1 when absent.
int shellValue(const std::string& output, const std::string& name)
{
    // Returns the first line that starts with "NAME=", converted to a number; e.g. name "X" and a
    // line "X=120" give 120. Matching the '=' too keeps a name from matching a longer name that
    // begins with it.
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, name.size() + 1, name + "=") == 0)
            return std::stoi(line.substr(name.size() + 1));
    }
    return -1;
}

}  // namespace

HostedEditorWindow::HostedEditorWindow(const VirtualDisplay& display, const std::string& logPath)
    : display_(display), log_(logPath)
{
}

bool HostedEditorWindow::start(const std::string& wineRun, const std::vector<std::string>& programAndArguments)
{
    // env passes the display to wine-run (and so to wine), or to a native program,
    // without changing this process's environment.
    std::vector<std::string> command = {"/usr/bin/env", "DISPLAY=" + display_.name()};
    // An empty wineRun leaves env to start the program directly.
    if (!wineRun.empty())
        command.push_back(wineRun);
    command.insert(command.end(), programAndArguments.begin(), programAndArguments.end());
    // The log path always comes last, after the program's own arguments.
    command.push_back(log_.path());
    if (!program_.start(command, error_))
        return false;
    const std::string window =
        log_.waitForPrefix("window ", std::chrono::duration_cast<std::chrono::milliseconds>(kStartTimeout));
    // "window " is 7 characters, so substr(7) leaves "<left> <top> <width> <height>". When
    // waitForPrefix timed out, the line is empty and the parse below fails.
    std::istringstream fields(window.empty() ? "" : window.substr(7));
    int width = 0;
    int height = 0;
    // A parse failure and a zero or negative size are both refused. For example, "window 100 50
    // 300 200" gives left 100 and top 50.
    if (!(fields >> client_.left >> client_.top >> width >> height) || width <= 0 || height <= 0) {
        error_ = "the program wrote no window line to " + log_.path();
        return false;
    }
    // Continuing the example, width 300 and height 200 give right 400 and bottom 250.
    client_.right = client_.left + width;
    client_.bottom = client_.top + height;
    return findWindow();
}

bool HostedEditorWindow::findWindow()
{
    // The search gets its own full kStartTimeout, counted after the log wait, so start can take up
    // to twice that.
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // The anchored pattern matches only the exact title. Several visible windows may carry it,
        // so each one's geometry is checked.
        const ChildResult found = display_.run({"xdotool", "search", "--onlyvisible", "--name", "^gui-editor-host$"});
        std::istringstream ids(found.output);
        std::string id;
        while (ids >> id) {
            // The X window that holds the whole client area.
            const ChildResult geometry = display_.run({"xdotool", "getwindowgeometry", "--shell", id});
            const int x = shellValue(geometry.output, "X");
            const int y = shellValue(geometry.output, "Y");
            const int w = shellValue(geometry.output, "WIDTH");
            const int h = shellValue(geometry.output, "HEIGHT");
            // The first window whose rectangle encloses the client area wins, and its origin is
            // kept for the crop offsets.
            if (x <= client_.left && y <= client_.top && x + w >= client_.right && y + h >= client_.bottom) {
                windowId_ = id;
                windowOrigin_ = {x, y};
                return true;
            }
        }
        // Retries every 200 ms because the window may not be mapped yet when the log line appears.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    error_ = "no X window titled gui-editor-host holds the client area";
    return false;
}

void HostedEditorWindow::xdotool(std::vector<std::string> arguments) const
{
    // The arguments are taken by value, so "xdotool" is put in front without touching the caller's
    // list.
    arguments.insert(arguments.begin(), "xdotool");
    display_.run(arguments);
}

void HostedEditorWindow::moveTo(ViewPoint point)
{
    // xdotool's --sync waits for the pointer to move, which it does not when it is
    // there already.
    if (pointer_ && pointer_->x == point.x && pointer_->y == point.y)
        return;
    // For example, a client area at (100, 50) and the point (10, 20) move the pointer to root
    // (110, 70).
    xdotool({"mousemove", "--sync", std::to_string(client_.left + point.x), std::to_string(client_.top + point.y)});
    pointer_ = point;
}

void HostedEditorWindow::press() const
{
    xdotool({"mousedown", "1"});
}

void HostedEditorWindow::release() const
{
    xdotool({"mouseup", "1"});
}

void HostedEditorWindow::keyDown(const std::string& key) const
{
    xdotool({"keydown", key});
}

void HostedEditorWindow::keyUp(const std::string& key) const
{
    xdotool({"keyup", key});
}

void HostedEditorWindow::key(const std::string& key) const
{
    xdotool({"key", key});
}

void HostedEditorWindow::type(const std::string& text) const
{
    // Waits 50 ms between typed characters.
    xdotool({"type", "--delay", "50", text});
}

std::vector<std::string> HostedEditorWindow::cropArguments() const
{
    // For example, a 300x200 client area at (100, 50) in a window whose origin is (96, 30) gives
    // "300x200+4+20". +repage drops the crop offset from the result.
    const std::string crop = std::to_string(client_.width()) + "x" + std::to_string(client_.height()) + "+" +
                             std::to_string(client_.left - windowOrigin_.x) + "+" +
                             std::to_string(client_.top - windowOrigin_.y);
    return {"import", "-silent", "-window", windowId_, "-crop", crop, "+repage", "-depth", "8"};
}

PpmImage HostedEditorWindow::capture() const
{
    std::vector<std::string> arguments = cropArguments();
    arguments.push_back("ppm:-");
    const ChildResult result = display_.run(arguments);
    // A nonzero exit from import gives an empty PpmImage instead of parsing its output.
    return result.exitStatus == 0 ? PpmImage::parse(result.output) : PpmImage{};
}

bool HostedEditorWindow::captureTo(const std::string& file) const
{
    std::vector<std::string> arguments = cropArguments();
    arguments.push_back(file);
    // Only import's exit status is checked.
    return display_.run(arguments).exitStatus == 0;
}

bool HostedEditorWindow::waitForExit(double timeoutSeconds)
{
    const ChildEnd end = program_.wait(timeoutSeconds);
    // A timeout, a kill or a nonzero status all give false.
    return end.way == ChildEnd::Way::exited && end.exitStatus == 0;
}
