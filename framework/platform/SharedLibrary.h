// A dynamically loaded library: the way hosts load plug-ins.
#pragma once

#include <string>

class SharedLibrary {
public:
    // The file name ending of loadable libraries on this platform (".so", ".dll").
    static const char* fileSuffix();

    explicit SharedLibrary(const std::string& path);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool isLoaded() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }
    // Address of an exported function, or null.
    void* symbol(const char* name) const;

private:
    void* handle_ = nullptr;
    std::string error_;
};
