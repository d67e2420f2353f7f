/*
 * Installs Windows handlers so that console events, unhandled exceptions, abort and normal exit
 * all pass removeFile to abnormalexit::takeEach before the process ends. installHandlers records
 * the calling thread as the one writing the files, to be suspended before they are removed.
 * Console events and the time limit end the process at once with exit codes of their own; crashes
 * and abort report on standard error when reportsCrashes allows and then hand over to the handler
 * installed before.
 */
#include "platform/AbnormalExitHandlers.h"

#include "ExitCode.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <windows.h>

namespace {

HANDLE listingThread = nullptr;
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
void (*previousAbort)(int) = SIG_DFL;

bool isFile(HANDLE handle, const BY_HANDLE_FILE_INFORMATION& file)
{
    BY_HANDLE_FILE_INFORMATION other;
    return GetFileInformationByHandle(handle, &other) && other.dwVolumeSerialNumber == file.dwVolumeSerialNumber &&
           other.nFileIndexHigh == file.nFileIndexHigh && other.nFileIndexLow == file.nFileIndexLow;
}

// Windows cannot delete a file that is open without delete sharing, which is how the C
// library opens files: this process's handles to the file are closed first. Handle
// values are small multiples of 4.
void removeFile(const char* path)
{
    // The probe opens with every sharing mode so that it succeeds while other handles are open;
    // its volume serial and file index then identify the file among this process's handles.
    const HANDLE probe = CreateFileA(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION file;
        if (GetFileInformationByHandle(probe, &file)) {
            for (std::uintptr_t value = 4; value < 0x10000; value += 4) {
                const HANDLE handle = reinterpret_cast<HANDLE>(value);
                // GetFileType passes only open disk handles, so values that are not handles are
                // never queried or closed.
                if (handle != probe && GetFileType(handle) == FILE_TYPE_DISK && isFile(handle, file))
                    CloseHandle(handle);
            }
        }
        CloseHandle(probe);
    }
    DeleteFileA(path);
}

void say(const char* before, const char* name, const char* after)
{
    const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
    for (const char* part : {abnormalexit::programName(), before, name, after}) {
        DWORD written = 0;
        // Writes straight to the handle rather than through stdio, so nothing waits in a buffer
        // while the process ends.
        WriteFile(errors, part, static_cast<DWORD>(std::strlen(part)), &written, nullptr);
    }
}

BOOL WINAPI onConsoleEvent(DWORD event)
{
    // The thread writing the files stops first, so that it cannot report their loss.
    if (listingThread)
        SuspendThread(listingThread);
    abnormalexit::takeEach(removeFile);
    const bool breakKey = event == CTRL_BREAK_EVENT;
    say(": stopped by ", event == CTRL_C_EVENT ? "Ctrl-C" : breakKey ? "Ctrl-Break" : "closing the console", "\n");
    // The exit code is 128 plus the signal number, as shells report it: Ctrl-C gives 128 + SIGINT,
    // which is 130.
    const int signal = event == CTRL_C_EVENT ? SIGINT : breakKey ? SIGBREAK : SIGTERM;
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(128 + signal));
    return TRUE;
}

LONG WINAPI onCrash(EXCEPTION_POINTERS* exception)
{
    abnormalexit::takeEach(removeFile);
    char code[11] = "0x";
    const auto value = static_cast<std::uint32_t>(exception->ExceptionRecord->ExceptionCode);
    // The eight hex digits are taken from the top nibble down, so 0x1234ABCD prints as 0x1234abcd.
    for (int digit = 0; digit < 8; ++digit)
        code[2 + digit] = "0123456789abcdef"[(value >> (28 - 4 * digit)) & 15u];
    code[10] = '\0';
    if (abnormalexit::reportsCrashes())
        say(": crashed (exception ", code, ")\n");
    // Chains to the earlier filter, or lets the search go on to the system's default handling.
    return previousFilter ? previousFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

void onAbort(int signal)
{
    abnormalexit::takeEach(removeFile);
    if (abnormalexit::reportsCrashes())
        say(": crashed (", "abort", ")\n");
    // A handler installed before, such as an isolated child's, ends the process its way.
    if (previousAbort != SIG_DFL && previousAbort != SIG_IGN && previousAbort != SIG_ERR)
        previousAbort(signal);
}

void atExit()
{
    abnormalexit::takeEach(removeFile);
}

}  // namespace

void abnormalexit::installHandlers()
{
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &listingThread,
                    THREAD_SUSPEND_RESUME, FALSE, 0);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
    previousFilter = SetUnhandledExceptionFilter(onCrash);
    // signal returns the earlier handler, which onAbort chains to.
    previousAbort = std::signal(SIGABRT, onAbort);
    // The files are also removed on a normal exit.
    std::atexit(atExit);
}

void abnormalexit::endForTimeLimit()
{
    // The thread writing the files stops first, as for Ctrl-C.
    if (listingThread)
        SuspendThread(listingThread);
    takeEach(removeFile);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(kTimeLimitExitCode));
    // Keeps the function from returning, as it is declared to end the process.
    for (;;)
        Sleep(INFINITE);
}
