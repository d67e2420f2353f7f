// The library load routine: records the library's own handle when the loader maps it.
#include "host/ModuleState.h"

#include <dlfcn.h>

namespace {

__attribute__((constructor)) void recordModuleInstance()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&recordModuleInstance), &info) || !info.dli_fname)
        return;
    // The loader already holds the library; this only looks its handle up.
    if (void* handle = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD)) {
        moduleInstance = handle;
        dlclose(handle);
    }
}

}  // namespace
