// Between AbnormalExit.cpp, which keeps the list of files, and the handlers each
// platform installs. The list is readable from a signal handler: fixed slots, no
// allocation.
#pragma once

namespace abnormalexit {

// Defined by the platform; called once, when the first file is listed.
void installHandlers();

// Calls action with each listed path and takes it off the list.
void takeEach(void (*action)(const char* path));
const char* programName();
// False in a child whose parent reports its crashes.
bool reportsCrashes();

// Defined by the platform: removes the listed files and ends the process, from any thread.
[[noreturn]] void endForTimeLimit();

}  // namespace abnormalexit
