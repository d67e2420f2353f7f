/*
 * Process facts read from Windows and the C runtime; a window system always counts as present
 * here.
 */
#include "platform/ProcessInfo.h"

#include <windows.h>
#include <psapi.h>

#include <io.h>
#include <stdio.h>

bool standardErrorIsTerminal()
{
    return _isatty(_fileno(stderr)) != 0;
}

bool windowSystemAvailable()
{
    return true;
}

// Sums the calling thread's kernel and user time; for example, 15,000,000 units give 1.5 seconds.
// Returns 0 when the times cannot be read.
double threadProcessorSeconds()
{
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return 0.0;
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    // FILETIME counts 100-nanosecond units.
    return static_cast<double>(ticks(kernel) + ticks(user)) * 1e-7;
}

// The peak working set in bytes, or 0 when the counters cannot be read.
std::uint64_t peakResidentBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return counters.PeakWorkingSetSize;
}
