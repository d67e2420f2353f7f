/*
 * Runs one child program at a time with this process's standard handles, inside a job that ends it
 * when this process ends, and waits for it with an optional timeout. start creates it suspended,
 * places it in the job and then resumes it; wait and the destructor end it if needed and close its
 * handle, and requestEnd only terminates it, so a later wait returns. prepareForFaults makes
 * faults end the process with an exit code instead of an error dialog, and endLike exits with the
 * status or code a ChildEnd holds.
 */
#include "platform/ChildProcess.h"

#include "CommandLine.h"
#include "ExitCode.h"

#include <windows.h>

#include <cmath>
#include <csignal>
#include <cstdio>

namespace {

// The child shares this process's console and gets Ctrl+C and Ctrl+Break itself: this
// process outlives them and waits for it.
BOOL WINAPI outliveConsoleBreaks(DWORD event)
{
    // Returning TRUE for these two events keeps this process alive while the child deals with
    // them; other events go on to the next handler.
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}

LONG WINAPI endWithException(EXCEPTION_POINTERS* exception)
{
    // The exception code becomes the exit code, where it can be read back.
    TerminateProcess(GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

void endOnAbort(int)
{
    TerminateProcess(GetCurrentProcess(), kAbortExitCode);
}

std::string lastError()
{
    char text[256] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(), 0, text,
                   sizeof text, nullptr);
    std::string message = text;
    // Trailing line breaks and full stops are stripped so the message can sit inside a sentence.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

}  // namespace

struct ChildProcess::State {
    HANDLE process = nullptr;
    // Holds the child so that it ends when this process does, however that ends.
    HANDLE job = nullptr;
    bool handlingBreaks = false;
};

std::string ChildProcess::ownExecutable()
{
    // The buffer doubles until the path fits, since a truncated path comes back with a length
    // equal to the buffer size.
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return "";
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

void ChildProcess::prepareForFaults()
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(endWithException);
    std::signal(SIGABRT, endOnAbort);
}

void ChildProcess::endLike(const ChildEnd& end)
{
    // C library buffers are flushed first, because ExitProcess skips the C library's own exit
    // path.
    std::fflush(nullptr);
    ExitProcess(static_cast<UINT>(end.way == ChildEnd::Way::exited ? end.exitStatus : end.code));
}

ChildProcess::ChildProcess() : state_(new State) {}

ChildProcess::~ChildProcess()
{
    // A child still running is terminated and waited for, so it does not outlive this object.
    if (state_->process) {
        TerminateProcess(state_->process, 1);
        WaitForSingleObject(state_->process, INFINITE);
        CloseHandle(state_->process);
    }
    if (state_->job)
        CloseHandle(state_->job);
    if (state_->handlingBreaks)
        SetConsoleCtrlHandler(outliveConsoleBreaks, FALSE);
}

bool ChildProcess::start(const std::vector<std::string>& arguments, std::string& error)
{
    // Only one child at a time; the error text says which check failed.
    if (state_->process || arguments.empty()) {
        error = arguments.empty() ? "no program given" : "a child is running already";
        return false;
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
        // The standard handles are made inheritable, since the child receives them only through
        // handle inheritance.
        if (handle && handle != INVALID_HANDLE_VALUE)
            SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    }
    std::string line = commandLine(arguments);
    PROCESS_INFORMATION started{};
    // Suspended until it is in the job, so that nothing it starts escapes it.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                        &started)) {
        error = lastError();
        return false;
    }
    state_->job = CreateJobObjectA(nullptr, nullptr);
    if (state_->job) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(state_->job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        // A job this process is in may refuse it; the child then runs outside one.
        AssignProcessToJobObject(state_->job, started.hProcess);
    }
    // The result is kept so the destructor removes the break handler only if it was added.
    state_->handlingBreaks = SetConsoleCtrlHandler(outliveConsoleBreaks, TRUE) != 0;
    ResumeThread(started.hThread);
    // The thread handle is not needed once the child runs; only the process handle is kept.
    CloseHandle(started.hThread);
    state_->process = started.hProcess;
    return true;
}

ChildEnd ChildProcess::wait(std::optional<double> timeoutSeconds)
{
    ChildEnd end;
    end.exitStatus = -1;
    if (!state_->process)
        return end;
    DWORD milliseconds = INFINITE;
    if (timeoutSeconds)
        milliseconds = static_cast<DWORD>(std::fmin(std::ceil(*timeoutSeconds * 1000.0), INFINITE - 1.0));
    if (WaitForSingleObject(state_->process, milliseconds) == WAIT_TIMEOUT) {
        TerminateProcess(state_->process, 1);
        // After termination it waits for the process to end before the handle is closed and the
        // end recorded as timedOut.
        WaitForSingleObject(state_->process, INFINITE);
        end.way = ChildEnd::Way::timedOut;
    } else {
        DWORD code = 0;
        if (GetExitCodeProcess(state_->process, &code))
            end = childEndOfExitCode(code);
    }
    CloseHandle(state_->process);
    // Cleared so a second wait returns the default end and the destructor has nothing to end.
    state_->process = nullptr;
    return end;
}

void ChildProcess::requestEnd()
{
    // Only terminates; the handle stays open until wait closes it.
    if (state_->process)
        TerminateProcess(state_->process, 1);
}
