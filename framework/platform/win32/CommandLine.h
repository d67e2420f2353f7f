// The one command line Windows starts a program with, quoted so that the C runtime
// splits it back into the same arguments.
#pragma once

#include <string>
#include <vector>

std::string commandLine(const std::vector<std::string>& arguments);
