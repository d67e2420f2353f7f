// Runs a program to completion and collects what it printed: for tests that use a
// command-line tool the way a user does.
#pragma once

#include <string>
#include <vector>

struct ChildResult {
    int exitStatus = -1;  // -1 when the program could not be started or did not exit normally
    std::string output;   // standard output
    std::string errors;   // standard error
};

ChildResult runChild(const std::vector<std::string>& arguments);
