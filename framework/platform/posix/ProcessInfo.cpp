#include "platform/ProcessInfo.h"

#include <cstdlib>
#include <initializer_list>

#include <sys/resource.h>
#include <unistd.h>

bool standardErrorIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

bool windowSystemAvailable()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
}

std::uint64_t peakResidentBytes()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    // Linux reports kilobytes.
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024u;
}
