/*
 * Creates a file under a fresh random name and manages its removal. The constructor tries up to
 * 100 names through createNewFile, gives up at the first outright failure, and lists the created
 * file for removal on abnormal exit. The destructor removes the file unless moved() was called
 * first, and unlists it in either case. renamed() swaps the file's path for a user-facing name in
 * messages.
 */
#include "TemporaryFile.h"

#include "FxError.h"

#include "platform/AbnormalExit.h"
#include "platform/NewFile.h"

#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

std::string randomSuffix(std::mt19937& random)
{
    static const char characters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // sizeof counts the terminating zero, so the last index is the size minus 2, which gives 62
    // possible characters.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof characters - 2);
    std::string suffix;
    for (int i = 0; i < 6; ++i)
        suffix += characters[pick(random)];
    return suffix;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& folder, const std::string& prefix, const std::string& context)
{
    std::mt19937 random(std::random_device{}());
    // This is the reason thrown if all 100 names were taken, unless createNewFile supplied
    // another.
    std::string reason = "no free name";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = (fs::path(folder) / (prefix + randomSuffix(random))).string();
        const NewFileResult result = createNewFile(path, reason);
        // An error other than a name clash will not change with a new name, so no further names
        // are tried.
        if (result == NewFileResult::failed)
            break;
        if (result == NewFileResult::created) {
            path_ = path;
            // If the list is full the file is still removed on every ordinary path.
            removeOnAbnormalExit(path_, "fxhost");
            return;
        }
    }
    throw failure(context + ": " + reason);
}

TemporaryFile::~TemporaryFile()
{
    if (present_) {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
    forgetOnAbnormalExit(path_);
}

std::unique_ptr<TemporaryFile> TemporaryFile::inSystemFolder(const std::string& prefix)
{
    std::error_code error;
    const std::string folder = fs::temp_directory_path(error).string();
    if (error)
        throw failure("no folder for temporary files: " + error.message());
    return std::make_unique<TemporaryFile>(folder, prefix, "cannot create a temporary file in '" + folder + "'");
}

void TemporaryFile::moved()
{
    present_ = false;
    forgetOnAbnormalExit(path_);
}

std::string TemporaryFile::renamed(std::string message, const std::string& name) const
{
    // The quoted form is replaced first, so the quotes go along with the path; any unquoted
    // occurrences are replaced after that.
    replaceAll(message, "'" + path_ + "'", name);
    replaceAll(message, path_, name);
    return message;
}
