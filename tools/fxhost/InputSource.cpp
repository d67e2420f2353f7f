/*
 * Resolves a render's input path. For "-" it copies standard input in binary mode into a temporary
 * file and reads that instead, keeping the file for the object's lifetime and putting "standard
 * input" in its place in messages.
 */
#include "InputSource.h"

#include "FxError.h"
#include "StreamCopy.h"

#include "io/FileMessages.h"

#include "platform/StandardStreams.h"

#include <cstdio>

namespace {

const std::string kName = "standard input";

}  // namespace

InputSource::InputSource(const std::string& input) : path_(input)
{
    if (input != "-")
        return;
    copy_ = TemporaryFile::inSystemFolder(".fxhost-input-");
    useBinaryStandardStreams();
    std::FILE* to = std::fopen(copy_->path().c_str(), "wb");
    // A copy error takes precedence, and a close failure is reported only when copying succeeded.
    // A failing fclose can mean buffered data never reached the file.
    std::string error = to ? copyStream(stdin, kName, to, "the copy of " + kName)
                           : "cannot copy " + kName + ": " + filemessages::systemReason();
    if (to && std::fclose(to) != 0 && error.empty())
        error = "cannot copy " + kName + ": " + filemessages::systemReason();
    if (!error.empty())
        throw failure(error);
    // path_ points at the copy only once it is complete.
    path_ = copy_->path();
}

std::string InputSource::reword(const std::string& message) const
{
    return copy_ ? copy_->renamed(message, kName) : message;
}
