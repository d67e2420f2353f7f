// Where a render's result goes, checked before any work starts, and put there only once
// it is complete, so that fxhost never destroys a file:
//   - a new or existing regular file (also through a symbolic link) is written beside
//     its target under a temporary name ".NAME.XXXXXX" and moved over it in one step,
//     keeping its permissions; a failure or interruption leaves the target as it was;
//   - "-" (standard output) and character devices (/dev/null) receive a copy of the
//     finished file, made in the system's temporary folder;
//   - the input file itself (by identity, through links), folders, FIFOs, sockets and
//     block devices are refused, and with no-clobber any existing target.
#pragma once

#include "TemporaryFile.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class OutputTarget {
public:
    // Throws a usage error for a target it refuses and a failure when the target's folder
    // cannot take a new file (missing, read-only).
    OutputTarget(const std::string& target, const std::string& inputPath, bool noClobber);

    // The file the writer fills.
    const std::string& writePath() const { return temporary_->path(); }
    bool isStandardOutput() const { return target_ == "-"; }
    // Standard output or a device: no file name to take a format from.
    bool isStream() const { return toStream_; }
    // For messages: "'out.wav'" or "standard output".
    std::string name() const;
    // A writer's message with the temporary file's name replaced by the target's.
    std::string reword(const std::string& message) const { return temporary_->renamed(message, name()); }

    // Puts the finished file in place; throws a failure when that is impossible.
    void commit();

private:
    void copyToStream();

    std::string target_;
    std::string placed_;  // absolute: the target, or where its link leads
    bool noClobber_;
    bool toStream_ = false;
    std::optional<std::filesystem::perms> mode_;  // of the file replaced
    std::unique_ptr<TemporaryFile> temporary_;
};
