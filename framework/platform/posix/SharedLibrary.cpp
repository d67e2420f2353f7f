#include "platform/SharedLibrary.h"

#include <dlfcn.h>

const char* SharedLibrary::fileSuffix()
{
    return ".so";
}

SharedLibrary::SharedLibrary(const std::string& path)
{
    // A name without a folder would be searched on the library path; hosts mean a file.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* message = dlerror();
        error_ = message ? message : "cannot load " + path;
    }
}

SharedLibrary::~SharedLibrary()
{
    if (handle_)
        dlclose(handle_);
}

void* SharedLibrary::symbol(const char* name) const
{
    return handle_ ? dlsym(handle_, name) : nullptr;
}
