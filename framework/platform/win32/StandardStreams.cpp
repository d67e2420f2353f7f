/*
 * Switches standard input and output to binary mode. For the life of a StandardOutputDiversion,
 * standard output goes to standard error and is restored afterwards.
 */
#include "platform/StandardStreams.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

void useBinaryStandardStreams()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

// Both the C library's descriptor and the process's handle: a plug-in may write to either.
StandardOutputDiversion::StandardOutputDiversion()
{
    // Flushed first so that pending output reaches the original destination, not standard error.
    std::fflush(stdout);
    saved_ = _dup(_fileno(stdout));
    // If the descriptor cannot be duplicated, it is left alone and only the handle is switched.
    if (saved_ >= 0)
        _dup2(_fileno(stderr), _fileno(stdout));
    savedHandle_ = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, GetStdHandle(STD_ERROR_HANDLE));
}

StandardOutputDiversion::~StandardOutputDiversion()
{
    std::fflush(stdout);
    SetStdHandle(STD_OUTPUT_HANDLE, savedHandle_);
    if (saved_ >= 0) {
        _dup2(saved_, _fileno(stdout));
        _close(saved_);
    }
}
