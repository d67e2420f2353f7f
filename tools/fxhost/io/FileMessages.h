// Pieces of the one-line messages that name a file: "cannot open 'x.wav': No such
// file or directory".
#pragma once

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace filemessages {

inline std::string inQuotes(const std::string& path)
{
    return "'" + path + "'";
}

// The C library's reason for the last failed call; read it before anything else can
// change errno.
inline std::string systemReason()
{
    const int code = errno;
    return code != 0 ? std::strerror(code) : "unknown error";
}

// A folder opens like a file on some systems and then fails to read with an odd
// message: the openers ask first.
inline bool isFolder(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

inline std::string folderMessage(const std::string& path)
{
    return "cannot open " + inQuotes(path) + ": it is a folder";
}

// "FLAC" from "flac", for sentences.
inline std::string upperCase(const char* name)
{
    std::string text;
    for (; *name != '\0'; ++name)
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(*name)));
    return text;
}

}  // namespace filemessages
