// Hosts the test editor in a window of its own, for a test on the build machine to drive
// with real pointer and key input. Every automation and edit gesture the effect reports
// is written to the log file as it comes, the window's client area once it is shown,
// and the parameter values when the window has been closed:
//   window <left> <top> <width> <height>
//   begin <index> | automate <index> <value> | end <index>
//   value <index> <value>
#include "TestEditorEffect.h"

#include "host/AEffect.h"
#include "host/EffectOpcodes.h"
#include "host/HostOpcodes.h"
#include "platform/win32/gui/EditorHostWindow.h"

#include <cstdio>

namespace {

// The window's title, which the test finds it by, and where its client area goes.
constexpr char kTitle[] = "gui-editor-host";
constexpr ViewPoint kClientPosition{100, 100};
constexpr std::uint32_t kIdleMilliseconds = 20;

std::FILE* logFile = nullptr;

void logLine(const char* format, std::int32_t index, double value = 0.0)
{
    std::fprintf(logFile, format, index, value);
    std::fflush(logFile);
}

VstIntPtr VST_CALL hostCallback(AEffect*, std::int32_t opcode, std::int32_t index, VstIntPtr, void*, float opt)
{
    switch (opcode) {
    case audioMasterVersion:
        return 2400;
    case audioMasterAutomate:
        logLine("automate %d %.6f\n", index, opt);
        return 0;
    case audioMasterBeginEdit:
        logLine("begin %d\n", index);
        return 1;
    case audioMasterEndEdit:
        logLine("end %d\n", index);
        return 1;
    default:
        return 0;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gui_editor_host LOGFILE\n");
        return 2;
    }
    logFile = std::fopen(argv[1], "w");
    if (!logFile) {
        std::fprintf(stderr, "gui_editor_host: cannot write %s\n", argv[1]);
        return 1;
    }
    EditorHostWindow window;
    AEffect* effect = (new TestEditorEffect(&hostCallback))->record();
    if (!window.open(effect, kTitle, kClientPosition)) {
        std::fprintf(stderr, "gui_editor_host: the editor window could not be opened\n");
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
        return 1;
    }
    const ViewRect client = window.clientOnScreen();
    std::fprintf(logFile, "window %d %d %d %d\n", client.left, client.top, client.width(), client.height());
    std::fflush(logFile);

    window.run(kIdleMilliseconds);

    for (std::int32_t i = 0; i < TestEditorEffect::kParameterCount; ++i)
        logLine("value %d %.6f\n", i, effect->getParameter(effect, i));
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    std::fclose(logFile);
    return 0;
}
