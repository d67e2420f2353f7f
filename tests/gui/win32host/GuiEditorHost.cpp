// Hosts the test editor in a window of its own, for a test on the build machine to drive
// with real pointer and key input; every automation and edit gesture the effect reports
// goes to the log file as it comes (see EditorHostLog.h).
#include "EditorHostLog.h"
#include "EditorSession.h"
#include "TestEditorEffect.h"

#include "host/EffectOpcodes.h"

#include <cstdio>

namespace {

// The effect's callback has no word for its host: the one log of the program.
EditorHostLog hostLog;

VstIntPtr VST_CALL hostCallback(AEffect*, std::int32_t opcode, std::int32_t index, VstIntPtr, void*, float opt)
{
    return hostLog.answer(opcode, index, opt);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gui_editor_host LOGFILE\n");
        return 2;
    }
    if (!hostLog.open(argv[1])) {
        std::fprintf(stderr, "gui_editor_host: cannot write %s\n", argv[1]);
        return 1;
    }
    // The window comes first: it makes this program the module the editor's bitmaps
    // are found in.
    EditorHostWindow window;
    AEffect* effect = (new TestEditorEffect(&hostCallback))->record();
    const int status = runEditorSession(window, effect, hostLog, "gui_editor_host");
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    return status;
}
