/*
 * Writes an editor host program's log file while answering the effect's requests to its host:
 * automation and edit gestures become lines, as do the window's place and the final parameter
 * values. Every write goes to the open file, so open must have succeeded first.
 */
#include "EditorHostLog.h"

#include "host/HostOpcodes.h"

namespace {

constexpr VstIntPtr kHostVersion = 2400;

}  // namespace

EditorHostLog::~EditorHostLog()
{
    if (file_)
        std::fclose(file_);
}

bool EditorHostLog::open(const char* path)
{
    file_ = std::fopen(path, "w");
    return file_ != nullptr;
}

VstIntPtr EditorHostLog::answer(std::int32_t opcode, std::int32_t index, float opt)
{
    switch (opcode) {
    case audioMasterVersion:
        // The version is 2400; begin and end answer 1, while automate and every other request
        // answer 0.
        return kHostVersion;
    case audioMasterAutomate:
        line("automate %d %.6f\n", index, opt);
        return 0;
    case audioMasterBeginEdit:
        line("begin %d\n", index);
        return 1;
    case audioMasterEndEdit:
        line("end %d\n", index);
        return 1;
    default:
        return 0;
    }
}

void EditorHostLog::window(const ViewRect& client)
{
    // Width and height are written, not right and bottom.
    std::fprintf(file_, "window %d %d %d %d\n", client.left, client.top, client.width(), client.height());
    std::fflush(file_);
}

void EditorHostLog::values(AEffect* effect)
{
    for (std::int32_t i = 0; i < effect->numParams; ++i)
        line("value %d %.6f\n", i, effect->getParameter(effect, i));
}

void EditorHostLog::line(const char* format, std::int32_t index, double value)
{
    // Every format takes an int index and a double; formats with only %d leave the value unused.
    // Each line is flushed so a reader sees it at once.
    std::fprintf(file_, format, index, value);
    std::fflush(file_);
}
