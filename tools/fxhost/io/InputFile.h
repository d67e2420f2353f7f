// Opening a file to read, with the one-line message every reader gives when it cannot.
#pragma once

#include "FileMessages.h"

#include <cerrno>
#include <fstream>
#include <string>

// False and the message when the path is a folder (which opens as a stream that reads
// nothing on some systems) or cannot be opened.
inline bool openInputFile(const std::string& path, std::ifstream& file, std::ios::openmode mode, std::string& error)
{
    if (filemessages::isFolder(path)) {
        error = filemessages::folderMessage(path);
        return false;
    }
    errno = 0;
    file.open(path, mode);
    if (!file) {
        error = "cannot open " + filemessages::inQuotes(path) + ": " + filemessages::systemReason();
        return false;
    }
    return true;
}
