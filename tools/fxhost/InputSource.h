// Where a render's input comes from: a file, read where it is, or standard input ("-"),
// which cannot seek and is first copied to a temporary file in the system's temporary
// folder, removed when the object goes.
#pragma once

#include "TemporaryFile.h"

#include <memory>
#include <string>

class InputSource {
public:
    // Throws a failure when standard input cannot be read or copied.
    explicit InputSource(const std::string& input);

    // The file to read.
    const std::string& path() const { return path_; }
    // A reader's message with the temporary file's name replaced by "standard input".
    std::string reword(const std::string& message) const;

private:
    std::string path_;
    std::unique_ptr<TemporaryFile> copy_;
};
