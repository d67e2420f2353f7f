// Hosts the editor of a plug-in library in a top-level X window, as Linux hosts do: the
// editor is given the window's id, and idled every 20 ms from the host's loop. Every
// automation and edit gesture the plug-in reports goes to the log file as it comes (see
// EditorHostLog.h); Escape or the window's closing ends the run, and the log then gets
// every parameter's value.
//   x11_plugin_editor_host PLUGIN.so LOGFILE
// With --cycles N the editor is instead closed and opened again N times, and stdout
// gets the X server's resource counts before the window opens, with the editor open,
// with it open again after the cycles, and after the window and editor are gone (the
// library still loaded), and the time the cycles took:
//   resources before|open|reopened|after <clients> <windows> <pixmaps> <GCs> <all>
//   cycles <N> <milliseconds>
#include "EditorHostLog.h"
#include "LoggingResponder.h"
#include "PluginInstance.h"

#include "host/EffectOpcodes.h"
#include "platform/SharedLibrary.h"
#include "platform/x11/ServerResources.h"
#include "platform/x11/X11EditorHostWindow.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char kProgram[] = "x11_plugin_editor_host";
constexpr char kTitle[] = "gui-editor-host";
constexpr ViewPoint kPosition{100, 100};
constexpr std::uint32_t kIdleMilliseconds = 20;
constexpr float kSampleRate = 44100.0f;
constexpr VstIntPtr kBlockSize = 512;
// Idles per cycle, so that each editor gets its first paint.
constexpr int kIdlesPerCycle = 3;

bool writeResources(const char* when)
{
    return printServerResources(kProgram, when);
}

// Opens and closes the editor cycles times in window, which has it open already.
int runCycles(X11EditorHostWindow& window, int cycles)
{
    for (int i = 0; i < kIdlesPerCycle; ++i)
        window.idle();
    bool ok = writeResources("open");
    const auto start = std::chrono::steady_clock::now();
    for (int cycle = 0; ok && cycle < cycles; ++cycle) {
        ok = window.reopenEditor();
        for (int i = 0; ok && i < kIdlesPerCycle; ++i)
            window.idle();
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("cycles %d %lld\n", cycles, static_cast<long long>(took.count()));
    return ok && writeResources("reopened") ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    int cycles = 0;
    int first = 1;
    if (argc == 5 && std::strcmp(argv[1], "--cycles") == 0) {
        cycles = std::atoi(argv[2]);
        first = 3;
    }
    if (argc - first != 2 || (first == 3 && cycles <= 0)) {
        std::fprintf(stderr, "usage: %s [--cycles N] PLUGIN LOGFILE\n", kProgram);
        return 2;
    }
    const char* pluginPath = argv[first];
    const char* logPath = argv[first + 1];
    EditorHostLog log;
    if (!log.open(logPath)) {
        std::fprintf(stderr, "%s: cannot write %s\n", kProgram, logPath);
        return 1;
    }
    LoggingResponder responder(log);
    PluginInstance plugin(responder);
    if (!plugin.load(pluginPath)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, plugin.library()->error().c_str());
        return 1;
    }
    AEffect* effect = plugin.start(plugin.entryPoint("main"));
    if (!effect || effect->magic != kEffectMagic) {
        std::fprintf(stderr, "%s: %s holds no effect\n", kProgram, pluginPath);
        plugin.abandon();
        return 1;
    }
    plugin.dispatch(effOpen);
    plugin.dispatch(effSetSampleRate, 0, 0, nullptr, kSampleRate);
    plugin.dispatch(effSetBlockSize, 0, kBlockSize);

    int status = 0;
    {
        const bool counted = cycles == 0 || writeResources("before");
        X11EditorHostWindow window;
        if (!counted || !window.open(effect, kTitle, kPosition)) {
            std::fprintf(stderr, "%s: the editor window could not be opened\n", kProgram);
            status = 1;
        } else if (cycles > 0) {
            status = runCycles(window, cycles);
        } else {
            log.window(window.clientOnScreen());
            window.run(kIdleMilliseconds);
            log.values(effect);
        }
    }
    // The window and the editor are gone: what the server holds now is what they left.
    if (cycles > 0 && status == 0 && !writeResources("after"))
        status = 1;
    plugin.close();
    return status;
}
