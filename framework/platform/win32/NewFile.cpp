/*
 * Creates an empty file at path only if nothing is there, closing it at once. CREATE_NEW makes an
 * existing name fail, and that is reported as exists, with no reason set.
 */
#include "platform/NewFile.h"

#include "SystemMessage.h"

#include <windows.h>

NewFileResult createNewFile(const std::string& path, std::string& reason)
{
    const HANDLE file =
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return NewFileResult::created;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
        return NewFileResult::exists;
    reason = systemMessage(error);
    return NewFileResult::failed;
}
