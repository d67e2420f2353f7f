#include "platform/ChildProcess.h"

#include "CommandLine.h"
#include "ExitCode.h"

#include <windows.h>

#include <functional>
#include <thread>

namespace {

void readAll(HANDLE pipe, std::string& into)
{
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
        into.append(buffer, got);
}

// A pipe whose write end the child inherits.
bool childWritePipe(HANDLE& read, HANDLE& write)
{
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    if (!CreatePipe(&read, &write, &inheritable, 0))
        return false;
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    return true;
}

}  // namespace

ChildResult runChild(const std::vector<std::string>& arguments)
{
    ChildResult result;
    HANDLE outRead = nullptr;
    HANDLE outWrite = nullptr;
    HANDLE errRead = nullptr;
    HANDLE errWrite = nullptr;
    if (arguments.empty() || !childWritePipe(outRead, outWrite))
        return result;
    if (!childWritePipe(errRead, errWrite)) {
        CloseHandle(outRead);
        CloseHandle(outWrite);
        return result;
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    std::string line = commandLine(arguments);
    PROCESS_INFORMATION started{};
    const bool running =
        CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started) != 0;
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    if (running) {
        // Both pipes are drained at once: a child filling one would wait on it forever.
        std::thread errors(readAll, errRead, std::ref(result.errors));
        readAll(outRead, result.output);
        errors.join();
        WaitForSingleObject(started.hProcess, INFINITE);
        DWORD code = 0;
        if (GetExitCodeProcess(started.hProcess, &code)) {
            const ChildEnd end = childEndOfExitCode(code);
            if (end.way == ChildEnd::Way::exited)
                result.exitStatus = end.exitStatus;
        }
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
    CloseHandle(outRead);
    CloseHandle(errRead);
    return result;
}
