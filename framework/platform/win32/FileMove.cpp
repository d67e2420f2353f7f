#include "platform/FileMove.h"

#include "SystemMessage.h"

#include <windows.h>

bool moveFile(const std::string& from, const std::string& to, bool replace, std::string& reason)
{
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the name exists.
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (MoveFileExA(from.c_str(), to.c_str(), flags))
        return true;
    reason = systemMessage(GetLastError());
    return false;
}
