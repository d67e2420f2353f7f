/*
 * Reads facts about the running process and its session through POSIX calls; a query whose call
 * fails yields zero or false rather than an error.
 */
#include "platform/ProcessInfo.h"

#include <cstdlib>
#include <initializer_list>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

bool standardErrorIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

bool windowSystemAvailable()
{
    // An empty value counts as unset; either an X11 or a Wayland display is enough.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
}

double threadProcessorSeconds()
{
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
        return 0.0;
    // For example 2 s and 500000000 ns give 2.5 seconds.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::uint64_t peakResidentBytes()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    // Linux reports kilobytes.
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024u;
}
