// The system's monotonic clock in milliseconds, and a pause of the calling thread: the
// GUI platforms' clock on POSIX systems.
#pragma once

#include <cstdint>

std::uint32_t monotonicMilliseconds();
void sleepMilliseconds(std::uint32_t milliseconds);
