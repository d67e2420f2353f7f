/*
 * Decides where a rendered file goes and puts it there. The render is written to a temporary file,
 * which commit either moves over the target or copies to standard output or a character device.
 * The constructor refuses targets it will not replace before any rendering starts, and it records
 * the final absolute path and the old file's permissions for commit.
 */
#include "OutputTarget.h"

#include "FxError.h"
#include "StreamCopy.h"

#include "io/FileMessages.h"

#include "platform/FileMove.h"
#include "platform/StandardStreams.h"

#include <cstdio>

namespace fs = std::filesystem;

namespace {

// Words for messages about a target that exists but cannot be replaced. not_found only arrives
// here for a link whose own entry exists but leads nowhere.
std::string kindName(fs::file_type type)
{
    switch (type) {
    case fs::file_type::directory:
        return "it is a folder";
    case fs::file_type::not_found:
        return "it is a symbolic link that leads nowhere";
    case fs::file_type::fifo:
        return "it is a FIFO";
    case fs::file_type::socket:
        return "it is a socket";
    case fs::file_type::block:
        return "it is a block device";
    default:
        return "it is not a regular file";
    }
}

// ".out.wav." beside the file, so that the final move stays within one file system.
std::unique_ptr<TemporaryFile> besideFile(const std::string& file, const std::string& context)
{
    const fs::path path(file);
    return std::make_unique<TemporaryFile>(path.parent_path().string(), "." + path.filename().string() + ".",
                                           context);
}

}  // namespace

OutputTarget::OutputTarget(const std::string& target, const std::string& inputPath, bool noClobber)
    : target_(target), noClobber_(noClobber)
{
    const std::string cannotWrite = "cannot write " + name();
    // For standard output the render goes to a temporary in the system folder first, and
    // copyToStream sends it on at commit.
    if (isStandardOutput()) {
        useBinaryStandardStreams();
        toStream_ = true;
        temporary_ = TemporaryFile::inSystemFolder(".fxhost-output-");
        return;
    }
    std::error_code error;
    // Absolute: a plug-in may change the working folder before the file is put in place.
    placed_ = fs::absolute(target, error).string();
    // symlink_status looks at the link itself, so a dangling link counts as existing and is then
    // refused below through kindName.
    const fs::file_status link = fs::symlink_status(target, error);
    if (!fs::exists(link)) {
        temporary_ = besideFile(placed_, cannotWrite);
        return;
    }
    if (noClobber)
        throw usageError(name() + " exists and --no-clobber is given");
    // equivalent returns false when it fails, so an input path that does not exist is simply not a
    // match.
    if (inputPath != "-" && fs::equivalent(inputPath, target, error))
        throw usageError(name() + " is the input file: the output must go to another file");
    const fs::file_status status = fs::status(target, error);
    // A character device such as /dev/null is not replaced by a move; it gets the same copy path
    // as standard output.
    if (status.type() == fs::file_type::character) {
        toStream_ = true;
        temporary_ = TemporaryFile::inSystemFolder(".fxhost-output-");
        return;
    }
    if (status.type() != fs::file_type::regular)
        throw usageError(cannotWrite + ": " + kindName(status.type()));
    if (fs::is_symlink(link)) {
        // The link stays; the file it leads to is replaced.
        placed_ = fs::canonical(target, error).string();
        if (error)
            throw failure(cannotWrite + ": " + error.message());
    }
    // The old file's permissions are kept so that commit can set them on the new file.
    mode_ = status.permissions();
    temporary_ = besideFile(placed_, cannotWrite);
}

std::string OutputTarget::name() const
{
    return isStandardOutput() ? "standard output" : filemessages::inQuotes(target_);
}

void OutputTarget::commit()
{
    if (toStream_) {
        copyToStream();
        return;
    }
    if (mode_) {
        std::error_code ignored;
        fs::permissions(temporary_->path(), *mode_, ignored);
    }
    std::string reason;
    if (!moveFile(temporary_->path(), placed_, !noClobber_, reason))
        throw failure("cannot write " + name() + ": " + reason);
    temporary_->moved();
}

void OutputTarget::copyToStream()
{
    std::FILE* from = std::fopen(temporary_->path().c_str(), "rb");
    if (!from)
        throw failure("cannot read the rendered file: " + filemessages::systemReason());
    std::FILE* to = isStandardOutput() ? stdout : std::fopen(placed_.c_str(), "wb");
    if (!to) {
        const std::string reason = filemessages::systemReason();
        std::fclose(from);
        throw failure("cannot open " + name() + ": " + reason);
    }
    // copyStream returns a message, empty on success. A close error is recorded only when the copy
    // itself succeeded, so the first problem is the one reported.
    std::string error = copyStream(from, "the rendered file", to, name());
    std::fclose(from);
    if (to != stdout && std::fclose(to) != 0 && error.empty())
        error = "cannot write " + name() + ": " + filemessages::systemReason();
    if (!error.empty())
        throw failure(error);
}
