// A broken promise of the plug-in under test: one line on standard error, then abort,
// which libFuzzer reports as a crash with the input that caused it.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void fuzzFailure(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline void fuzzFailure(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::fputs("plug-in fault: ", stderr);
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
    va_end(arguments);
    std::abort();
}
