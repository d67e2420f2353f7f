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

}  // namespace abnormalexit
