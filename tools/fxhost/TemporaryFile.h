// A new file of a unique name that goes away with the object unless it was moved
// elsewhere first. It is listed for removal when the program is stopped or crashes too,
// so that no run of fxhost leaves one behind.
#pragma once

#include <memory>
#include <string>

class TemporaryFile {
public:
    // Creates folder/<prefix><six random letters and digits>, never opening a file that
    // exists. Throws a failure "<context>: <reason>".
    TemporaryFile(const std::string& folder, const std::string& prefix, const std::string& context);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // One in the system's folder for temporary files.
    static std::unique_ptr<TemporaryFile> inSystemFolder(const std::string& prefix);

    const std::string& path() const { return path_; }
    // The file now has another name: nothing is left to remove.
    void moved();
    // The message with this file's name, quoted or not, replaced by name: users never
    // hear of temporary files.
    std::string renamed(std::string message, const std::string& name) const;

private:
    std::string path_;
    bool present_ = true;
};
