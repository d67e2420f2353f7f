#include "SystemDrawingRoutines.h"

TransparentBltRoutine transparentBltRoutine = nullptr;
AlphaBlendRoutine alphaBlendRoutine = nullptr;

namespace {

// Holds a reference on msimg32.dll.
class LoadedDrawingRoutines : public DrawingRoutines {
public:
    explicit LoadedDrawingRoutines(HMODULE library) : library_(library) {}
    ~LoadedDrawingRoutines() override
    {
        if (library_)
            FreeLibrary(library_);
    }
    LoadedDrawingRoutines(const LoadedDrawingRoutines&) = delete;
    LoadedDrawingRoutines& operator=(const LoadedDrawingRoutines&) = delete;

private:
    HMODULE library_;
};

// GetProcAddress's generic function type goes through void* to the routine's own.
template <typename Routine>
Routine lookUp(HMODULE library, const char* name)
{
    return reinterpret_cast<Routine>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

bool onNtPlatform()
{
    // The extended record's size: the system fills in the service pack fields too.
    OSVERSIONINFOEXA version{};
    static_assert(sizeof(version) == 156, "OSVERSIONINFOEXA layout");
    version.dwOSVersionInfoSize = sizeof(version);
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&version)))
        return false;
    return version.dwPlatformId > VER_PLATFORM_WIN32_WINDOWS;
}

}  // namespace

std::unique_ptr<DrawingRoutines> resolveSystemDrawingRoutines()
{
    transparentBltRoutine = nullptr;
    alphaBlendRoutine = nullptr;
    HMODULE library = LoadLibraryA("msimg32.dll");
    if (library) {
        alphaBlendRoutine = lookUp<AlphaBlendRoutine>(library, "AlphaBlend");
        // Windows 9x's TransparentBlt leaks memory; only the NT line gets it.
        if (onNtPlatform())
            transparentBltRoutine = lookUp<TransparentBltRoutine>(library, "TransparentBlt");
    }
    return std::make_unique<LoadedDrawingRoutines>(library);
}
