// How a child ended, read from its exit code: an exception code when a fault ended it.
#pragma once

#include "platform/ChildProcess.h"

// What an abort ends a child prepared for faults with (STATUS_FATAL_APP_EXIT).
constexpr unsigned long kAbortExitCode = 0x40000015ul;
// What a child that ended itself at its time limit ends with (STATUS_IO_TIMEOUT).
constexpr unsigned long kTimeLimitExitCode = 0xC00000B5ul;

ChildEnd childEndOfExitCode(unsigned long code);
