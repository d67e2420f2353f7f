// Runs a program to completion and collects what it printed: for tests that use a
// command-line tool the way a user does.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ChildResult {
    int exitStatus = -1;  // -1 when the program could not be started or did not exit normally
    std::string output;   // standard output
    std::string errors;   // standard error
};

// What happens around the program while it runs.
struct ChildSession {
    std::string standardInput;             // fed to the program, then closed
    std::vector<std::string> environment;  // "NAME=value", over this process's own
    // Asked every few milliseconds while the program runs; the first time it answers
    // true, the program is asked to stop: interrupted (as by Ctrl-C) or terminated.
    std::function<bool()> stopWhen;
    enum class Stop { interrupt, terminate } stop = Stop::interrupt;
};

ChildResult runChild(const std::vector<std::string>& arguments, const ChildSession& session = {});
