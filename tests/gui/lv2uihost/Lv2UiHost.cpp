// Hosts the X11 user interface of an LV2 bundle's library in a top-level X window, as
// Linux hosts do: the window is the interface's parent, the interface is idled every
// 20 ms through its idle interface, and the window takes the size the interface asks
// for. Port events come from a command file the program reads as it grows, a line each:
//   port <index> <value>     a float port event (format 0) on that port
//   close                    ends the run, as Escape or the window's closing does
// Every call of the interface into the host goes to the log file as it comes, a line
// each, flushed at once (see Lv2UiHostLog.h).
//   lv2_ui_host [--commands FILE] LIBRARY.so LOGFILE
// With --cycles N the interface is instead cleaned up and instantiated again N times in
// the same window, and stdout gets the X server's resource counts before the window
// opens, with the interface open, with it open again after the cycles, and after the
// window and interface are gone (the library still loaded), and the time the cycles took:
//   resources before|open|reopened|after <clients> <windows> <pixmaps> <GCs> <all>
//   cycles <N> <milliseconds>
#include "Lv2UiCommands.h"
#include "Lv2UiHostLog.h"

#include "platform/SharedLibrary.h"
#include "platform/x11/ServerResources.h"
#include "platform/x11/X11EditorHostWindow.h"

#include <lv2/ui/ui.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr char kProgram[] = "lv2_ui_host";
constexpr char kTitle[] = "gui-editor-host";
constexpr ViewPoint kPosition{100, 100};
// The window's size until the interface asks for its own.
constexpr int kFirstWidth = 64;
constexpr int kFirstHeight = 48;
constexpr auto kIdleInterval = std::chrono::milliseconds(20);
// Idles per cycle, so that each editor gets its first paint.
constexpr int kIdlesPerCycle = 3;

// The host's side of one interface: the features it offers and what the interface calls.
class UiSession {
public:
    UiSession(const LV2UI_Descriptor& descriptor, X11EditorHostWindow& window, Lv2UiHostLog& log)
        : descriptor_(descriptor), window_(window), log_(log)
    {
        parentFeature_ = {LV2_UI__parent, window.handle()};
        resize_ = {this, &UiSession::resizeEntry};
        resizeFeature_ = {LV2_UI__resize, &resize_};
        touch_ = {this, &UiSession::touchEntry};
        touchFeature_ = {LV2_UI__touch, &touch_};
        idleFeature_ = {LV2_UI__idleInterface, nullptr};
    }
    ~UiSession() { close(); }
    UiSession(const UiSession&) = delete;
    UiSession& operator=(const UiSession&) = delete;

    bool open(const char* pluginUri, const char* bundlePath)
    {
        const LV2_Feature* features[] = {&parentFeature_, &resizeFeature_, &touchFeature_, &idleFeature_, nullptr};
        LV2UI_Widget widget = nullptr;
        handle_ = descriptor_.instantiate(&descriptor_, pluginUri, bundlePath, &UiSession::writeEntry, this, &widget,
                                          features);
        if (!handle_)
            return false;
        const auto* idle = descriptor_.extension_data
                               ? static_cast<const LV2UI_Idle_Interface*>(descriptor_.extension_data(LV2_UI__idleInterface))
                               : nullptr;
        idle_ = idle ? idle->idle : nullptr;
        return widget != nullptr && idle_ != nullptr;
    }
    void close()
    {
        if (handle_)
            descriptor_.cleanup(handle_);
        handle_ = nullptr;
        idle_ = nullptr;
    }
    void idle()
    {
        window_.handleEvents();
        if (handle_ && idle_)
            idle_(handle_);
    }
    void portEvent(std::uint32_t port, float value)
    {
        if (handle_ && descriptor_.port_event)
            descriptor_.port_event(handle_, port, sizeof value, 0, &value);
    }

private:
    static void writeEntry(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format,
                           const void* buffer)
    {
        static_cast<UiSession*>(controller)->log_.write(port, size, format, buffer);
    }
    static int resizeEntry(LV2UI_Feature_Handle handle, int width, int height)
    {
        auto* session = static_cast<UiSession*>(handle);
        session->log_.resize(width, height);
        return session->window_.resize(width, height) ? 0 : 1;
    }
    static void touchEntry(LV2UI_Feature_Handle handle, uint32_t port, bool grabbed)
    {
        static_cast<UiSession*>(handle)->log_.touch(port, grabbed);
    }

    const LV2UI_Descriptor& descriptor_;
    X11EditorHostWindow& window_;
    Lv2UiHostLog& log_;
    LV2UI_Resize resize_{};
    LV2UI_Touch touch_{};
    LV2_Feature parentFeature_{};
    LV2_Feature resizeFeature_{};
    LV2_Feature touchFeature_{};
    LV2_Feature idleFeature_{};
    LV2UI_Handle handle_ = nullptr;
    int (*idle_)(LV2UI_Handle) = nullptr;
};

bool writeResources(const char* when)
{
    return printServerResources(kProgram, when);
}

// Cleans the open interface up and instantiates it again cycles times.
int runCycles(UiSession& session, int cycles, const char* pluginUri, const char* bundlePath)
{
    for (int i = 0; i < kIdlesPerCycle; ++i)
        session.idle();
    bool ok = writeResources("open");
    const auto start = std::chrono::steady_clock::now();
    for (int cycle = 0; ok && cycle < cycles; ++cycle) {
        session.close();
        ok = session.open(pluginUri, bundlePath);
        for (int i = 0; ok && i < kIdlesPerCycle; ++i)
            session.idle();
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("cycles %d %lld\n", cycles, static_cast<long long>(took.count()));
    return ok && writeResources("reopened") ? 0 : 1;
}

// Idles the interface and follows the command file until the window or a command closes it.
void run(UiSession& session, X11EditorHostWindow& window, Lv2UiCommands& commands, Lv2UiHostLog& log)
{
    for (;;) {
        session.idle();
        if (window.closeRequested())
            return;
        for (const Lv2UiCommand& command : commands.take()) {
            if (command.kind == Lv2UiCommand::Kind::close)
                return;
            session.portEvent(command.port, command.value);
            // Logged once the interface has been idled with it, so that a test reading
            // the line knows the editor has had its chance to show it.
            session.idle();
            log.event(command.port, command.value);
        }
        std::this_thread::sleep_for(kIdleInterval);
    }
}

// The folder a library is in, with its separator, as instantiate takes it.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace

int main(int argc, char** argv)
{
    int cycles = 0;
    std::string commandPath;
    int first = 1;
    while (first + 1 < argc && argv[first][0] == '-') {
        if (std::strcmp(argv[first], "--cycles") == 0)
            cycles = std::atoi(argv[first + 1]);
        else if (std::strcmp(argv[first], "--commands") == 0)
            commandPath = argv[first + 1];
        else
            break;
        first += 2;
    }
    if (argc - first != 2 || (cycles < 0) || (cycles > 0 && !commandPath.empty())) {
        std::fprintf(stderr, "usage: %s [--cycles N | --commands FILE] LIBRARY.so LOGFILE\n", kProgram);
        return 2;
    }
    const std::string libraryPath = argv[first];
    const char* logPath = argv[first + 1];
    Lv2UiHostLog log;
    if (!log.open(logPath)) {
        std::fprintf(stderr, "%s: cannot write %s\n", kProgram, logPath);
        return 1;
    }
    SharedLibrary library(libraryPath);
    if (!library.isLoaded()) {
        std::fprintf(stderr, "%s: %s\n", kProgram, library.error().c_str());
        return 1;
    }
    const auto entry = reinterpret_cast<LV2UI_DescriptorFunction>(library.symbol("lv2ui_descriptor"));
    const LV2UI_Descriptor* descriptor = entry ? entry(0) : nullptr;
    if (!descriptor || !descriptor->instantiate || !descriptor->cleanup) {
        std::fprintf(stderr, "%s: %s has no user interface\n", kProgram, libraryPath.c_str());
        return 1;
    }
    const std::string bundlePath = folderOf(libraryPath);
    // The plug-in's URI is the interface's without its fragment.
    const std::string uiUri = descriptor->URI ? descriptor->URI : "";
    const std::string pluginUri = uiUri.substr(0, uiUri.find('#'));

    int status = 0;
    {
        const bool counted = cycles == 0 || writeResources("before");
        X11EditorHostWindow window;
        Lv2UiCommands commands(commandPath);
        if (!counted || !window.openWindow(kFirstWidth, kFirstHeight, kTitle, kPosition)) {
            std::fprintf(stderr, "%s: the window could not be opened\n", kProgram);
            status = 1;
        } else {
            UiSession session(*descriptor, window, log);
            if (!session.open(pluginUri.c_str(), bundlePath.c_str())) {
                std::fprintf(stderr, "%s: the user interface did not open\n", kProgram);
                status = 1;
            } else if (cycles > 0) {
                status = runCycles(session, cycles, pluginUri.c_str(), bundlePath.c_str());
            } else {
                log.window(window.clientOnScreen());
                run(session, window, commands, log);
            }
        }
    }
    // The window and the interface are gone: what the server holds now is what they left.
    if (cycles > 0 && status == 0 && !writeResources("after"))
        status = 1;
    return status;
}
