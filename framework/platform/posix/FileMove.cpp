#include "platform/FileMove.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

bool moveFile(const std::string& from, const std::string& to, bool replace, std::string& reason)
{
    // Data first, then the name: after a power cut the name never leads to an empty file.
    const int file = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (file >= 0) {
        fsync(file);
        close(file);
    }
    // A hard link fails when the name exists; the temporary name goes afterwards.
    const bool moved = replace ? std::rename(from.c_str(), to.c_str()) == 0 : link(from.c_str(), to.c_str()) == 0;
    if (!moved) {
        reason = std::strerror(errno);
        return false;
    }
    if (!replace)
        unlink(from.c_str());
    return true;
}
