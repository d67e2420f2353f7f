// Facts about the running process that command-line tools report.
#pragma once

#include <cstdint>

// True when standard error is an interactive terminal (progress bars go there).
bool standardErrorIsTerminal();

// True when windows can be shown: some plug-ins build their editor just to tell its
// size and fail badly without a display.
bool windowSystemAvailable();

// The processor time the calling thread has used, in seconds: user and system time, on
// Windows in the system's timer ticks.
double threadProcessorSeconds();

// The largest resident memory the process has used so far, in bytes (0 if unknown).
std::uint64_t peakResidentBytes();
