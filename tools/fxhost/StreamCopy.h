// Copying an open stream to another to its end, for standard input and output and
// devices, which fxhost passes through a temporary file.
#pragma once

#include <cstdio>
#include <string>

// Copies and flushes; answers "" or a one-line message naming the side that failed
// ("cannot write '/dev/full': No space left on device").
std::string copyStream(std::FILE* from, const std::string& fromName, std::FILE* to, const std::string& toName);
