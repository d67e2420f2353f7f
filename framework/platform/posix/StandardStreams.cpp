/*
 * Standard-stream setup for POSIX: the streams need no binary mode, and a diversion points
 * standard output at standard error for its lifetime.
 */
#include "platform/StandardStreams.h"

#include <cstdio>

#include <unistd.h>

void useBinaryStandardStreams()
{
    // POSIX streams never translate.
}

StandardOutputDiversion::StandardOutputDiversion()
{
    // Flushing first puts buffered text on the stream it was written for.
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    if (saved_ >= 0)
        dup2(STDERR_FILENO, STDOUT_FILENO);
}

StandardOutputDiversion::~StandardOutputDiversion()
{
    std::fflush(stdout);
    if (saved_ >= 0) {
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
}
