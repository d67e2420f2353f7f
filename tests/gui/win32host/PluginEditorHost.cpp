// Hosts the editor of a plug-in library in a window of its own, for a test on the build
// machine to drive with real pointer and key input; every automation and edit gesture
// the plug-in reports goes to the log file as it comes (see EditorHostLog.h). The
// library draws from its own bitmaps: its load routine makes it the module they are
// found in, whatever this program's window set for its own copy of the toolkit.
//   plugin_editor_host PLUGIN.dll LOGFILE
#include "EditorHostLog.h"
#include "LoggingResponder.h"
#include "EditorSession.h"
#include "PluginInstance.h"

#include "host/EffectOpcodes.h"
#include "platform/SharedLibrary.h"

#include <cstdio>

namespace {

constexpr char kProgram[] = "plugin_editor_host";
constexpr float kSampleRate = 44100.0f;
constexpr VstIntPtr kBlockSize = 512;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PLUGIN LOGFILE\n", kProgram);
        return 2;
    }
    EditorHostLog log;
    if (!log.open(argv[2])) {
        std::fprintf(stderr, "%s: cannot write %s\n", kProgram, argv[2]);
        return 1;
    }
    LoggingResponder responder(log);
    // The plug-in goes before the window: it closes its record and library first.
    EditorHostWindow window;
    PluginInstance plugin(responder);
    if (!plugin.load(argv[1])) {
        std::fprintf(stderr, "%s: %s\n", kProgram, plugin.library()->error().c_str());
        return 1;
    }
    AEffect* effect = plugin.start(plugin.entryPoint("main"));
    if (!effect || effect->magic != kEffectMagic) {
        std::fprintf(stderr, "%s: %s holds no effect\n", kProgram, argv[1]);
        plugin.abandon();
        return 1;
    }
    plugin.dispatch(effOpen);
    plugin.dispatch(effSetSampleRate, 0, 0, nullptr, kSampleRate);
    plugin.dispatch(effSetBlockSize, 0, kBlockSize);
    return runEditorSession(window, effect, log, kProgram);
}
