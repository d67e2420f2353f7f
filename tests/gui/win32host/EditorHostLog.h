// The log an editor host program writes for the test that drives it, one line as each
// thing happens, flushed at once so that the test can read it while the program runs:
//   window <left> <top> <width> <height>
//   begin <index> | automate <index> <value> | end <index>
//   value <index> <value>
#pragma once

#include "host/AEffect.h"
#include "gui/ViewRect.h"

#include <cstdint>
#include <cstdio>

class EditorHostLog {
public:
    EditorHostLog() = default;
    ~EditorHostLog();
    EditorHostLog(const EditorHostLog&) = delete;
    EditorHostLog& operator=(const EditorHostLog&) = delete;

    // Creates the file afresh; false when it cannot be written.
    bool open(const char* path);
    // The host's answer to a request of the effect: automation and edit gestures are
    // written down; the version is the only other request answered.
    VstIntPtr answer(std::int32_t opcode, std::int32_t index, float opt);
    // The client area's place on the screen.
    void window(const ViewRect& client);
    // Every parameter's value as the effect holds it now.
    void values(AEffect* effect);

private:
    void line(const char* format, std::int32_t index, double value = 0.0);

    std::FILE* file_ = nullptr;
};
