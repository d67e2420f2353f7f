// A warning fxhost gives and goes on: one line on standard error.
#pragma once

#include <cstdio>
#include <string>

inline void warn(const std::string& message)
{
    std::fprintf(stderr, "fxhost: warning: %s\n", message.c_str());
}
