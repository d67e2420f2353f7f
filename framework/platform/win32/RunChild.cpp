#include "platform/ChildProcess.h"

#include "CommandLine.h"
#include "ExitCode.h"

#include <windows.h>

#include <cstring>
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

void writeAll(HANDLE pipe, const std::string& bytes)
{
    std::size_t fed = 0;
    DWORD put = 0;
    while (fed < bytes.size() &&
           WriteFile(pipe, bytes.data() + fed, static_cast<DWORD>(bytes.size() - fed), &put, nullptr))
        fed += put;
    CloseHandle(pipe);
}

// A pipe one of whose ends the child inherits: the write end, or the read end for its input.
bool childPipe(HANDLE& read, HANDLE& write, bool childReads)
{
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    if (!CreatePipe(&read, &write, &inheritable, 0))
        return false;
    SetHandleInformation(childReads ? write : read, HANDLE_FLAG_INHERIT, 0);
    return true;
}

// This process's environment block with the session's entries in place of those of the
// same name (names compared without regard to case, as Windows does).
std::string environmentFor(const ChildSession& session)
{
    std::string block;
    for (const std::string& entry : session.environment)
        block.append(entry).push_back('\0');
    char* own = GetEnvironmentStringsA();
    for (const char* entry = own; entry && *entry; entry += std::strlen(entry) + 1) {
        const std::string text = entry;
        const std::size_t nameEnd = text.find('=', 1) + 1;
        bool replaced = false;
        for (const std::string& mine : session.environment)
            replaced = replaced || (nameEnd > 0 && _strnicmp(mine.c_str(), entry, nameEnd) == 0);
        if (!replaced)
            block.append(text).push_back('\0');
    }
    FreeEnvironmentStringsA(own);
    block.push_back('\0');
    return block;
}

}  // namespace

ChildResult runChild(const std::vector<std::string>& arguments, const ChildSession& session)
{
    ChildResult result;
    HANDLE pipes[3][2] = {};  // input, output, errors: {read, write}
    bool made = !arguments.empty();
    for (int i = 0; i < 3 && made; ++i)
        made = childPipe(pipes[i][0], pipes[i][1], i == 0);
    PROCESS_INFORMATION started{};
    bool running = false;
    if (made) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = pipes[0][0];
        startup.hStdOutput = pipes[1][1];
        startup.hStdError = pipes[2][1];
        std::string line = commandLine(arguments);
        std::string environment = environmentFor(session);
        running = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, environment.data(), nullptr,
                                 &startup, &started) != 0;
    }
    for (HANDLE childEnd : {pipes[0][0], pipes[1][1], pipes[2][1]})
        if (childEnd)
            CloseHandle(childEnd);
    if (running) {
        // Every pipe is served at once: a child filling one would wait on it forever.
        std::thread input(writeAll, pipes[0][1], std::cref(session.standardInput));
        std::thread errors(readAll, pipes[2][0], std::ref(result.errors));
        std::thread output(readAll, pipes[1][0], std::ref(result.output));
        // Windows has no request to stop that a console program can be sent alone: a
        // stop ends the child as Ctrl+C would have, with its exit code.
        bool stopSent = !session.stopWhen;
        while (WaitForSingleObject(started.hProcess, stopSent ? INFINITE : 10) == WAIT_TIMEOUT) {
            if (!stopSent && session.stopWhen()) {
                TerminateProcess(started.hProcess, 0xC000013Aul);
                stopSent = true;
            }
        }
        input.join();
        errors.join();
        output.join();
        DWORD code = 0;
        if (GetExitCodeProcess(started.hProcess, &code)) {
            const ChildEnd end = childEndOfExitCode(code);
            if (end.way == ChildEnd::Way::exited)
                result.exitStatus = end.exitStatus;
        }
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    } else if (pipes[0][1]) {
        CloseHandle(pipes[0][1]);
    }
    for (HANDLE ownEnd : {pipes[1][0], pipes[2][0]})
        if (ownEnd)
            CloseHandle(ownEnd);
    return result;
}
