#include "WaitStatus.h"

#include <csignal>
#include <string>

#include <sys/wait.h>

namespace {

struct SignalName {
    int signal;
    const char* name;
    const char* meaning;
    bool request;  // sent at a user's or the system's wish, not for a fault of the program
};

constexpr SignalName kSignals[] = {
    {SIGSEGV, "SIGSEGV", "segmentation fault", false},
    {SIGBUS, "SIGBUS", "bus error", false},
    {SIGFPE, "SIGFPE", "arithmetic exception", false},
    {SIGILL, "SIGILL", "illegal instruction", false},
    {SIGABRT, "SIGABRT", "aborted", false},
    {SIGTRAP, "SIGTRAP", "trace trap", false},
    {SIGSYS, "SIGSYS", "bad system call", false},
    {SIGKILL, "SIGKILL", "killed", false},
    {SIGXCPU, "SIGXCPU", "processor time limit exceeded", false},
    {SIGXFSZ, "SIGXFSZ", "file size limit exceeded", false},
    {SIGALRM, "SIGALRM", "alarm clock", false},
    {SIGUSR1, "SIGUSR1", "user signal 1", false},
    {SIGUSR2, "SIGUSR2", "user signal 2", false},
    {SIGINT, "SIGINT", "interrupted", true},
    {SIGTERM, "SIGTERM", "terminated", true},
    {SIGHUP, "SIGHUP", "hang-up", true},
    {SIGQUIT, "SIGQUIT", "quit", true},
    {SIGPIPE, "SIGPIPE", "broken pipe", true},
};

}  // namespace

ChildEnd childEndOfWaitStatus(int status)
{
    ChildEnd end;
    if (WIFEXITED(status)) {
        end.exitStatus = WEXITSTATUS(status);
        return end;
    }
    const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    end.code = signal;
    end.way = ChildEnd::Way::crashed;
    end.cause = "signal " + std::to_string(signal);
    for (const SignalName& known : kSignals) {
        if (known.signal == signal) {
            end.cause = std::string(known.name) + ", " + known.meaning;
            if (known.request)
                end.way = ChildEnd::Way::interrupted;
        }
    }
    return end;
}
