// Files that must not outlive a program that stops abnormally: when it is asked to stop
// (Ctrl-C, SIGINT, SIGTERM, SIGHUP, SIGPIPE; on Windows Ctrl-C, Ctrl-Break and closing
// the console), when it crashes (a fault, an abort) and when something calls exit().
//
// Asked to stop, the program removes the listed files, prints "<program>: stopped by
// SIGINT" on standard error and exits with status 128 + the signal number. Crashing, it
// removes them, prints "<program>: crashed (SIGSEGV)" and ends by the same signal or
// exception, so that whoever waits for it sees the crash.
#pragma once

#include <string>

// Lists the file (installing the handlers the first time). Up to 8 files at a time;
// beyond that the call answers false.
bool removeOnAbnormalExit(const std::string& path, const char* programName);

// Takes the file off the list: it was moved away or removed.
void forgetOnAbnormalExit(const std::string& path);

// For a child whose parent reports how it ended (an isolated fxhost run): a crash
// removes the files without a word, and the parent says what happened.
void leaveCrashReportsToParent();

// Ends the process once the seconds have passed, unless it ended before: removes the
// listed files and ends without a word by SIGALRM (on Windows with the exit code
// STATUS_IO_TIMEOUT), for the parent to report.
void endAfterTimeLimit(double seconds);
