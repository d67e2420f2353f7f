/*
 * Creates an empty file only where the path is free, and tells an existing file apart from other
 * failures.
 */
#include "platform/NewFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

NewFileResult createNewFile(const std::string& path, std::string& reason)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file >= 0) {
        close(file);
        return NewFileResult::created;
    }
    // O_EXCL makes open fail with EEXIST on an existing path, which is an answer here rather than
    // an error.
    if (errno == EEXIST)
        return NewFileResult::exists;
    reason = std::strerror(errno);
    return NewFileResult::failed;
}
