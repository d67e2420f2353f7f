/*
 * Turns a waitpid status into how a child ended: a normal exit keeps its code, while a signal gets
 * a name, a meaning and a kind from a table of known signals. A signal missing from the table is
 * reported as a crash described by its number.
 */
#include "WaitStatus.h"

#include <csignal>
#include <string>

#include <sys/wait.h>

namespace {

struct SignalName {
    int signal;
    const char* name;
    const char* meaning;
    ChildEnd::Way way;  // a fault; a user's or the system's request; the child's own time limit
};

// The lookup loop does not stop at a match, so if a signal were listed twice the later entry would
// win.
constexpr SignalName kSignals[] = {
    {SIGALRM, "SIGALRM", "time limit", ChildEnd::Way::timedOut},
    {SIGSEGV, "SIGSEGV", "segmentation fault", ChildEnd::Way::crashed},
    {SIGBUS, "SIGBUS", "bus error", ChildEnd::Way::crashed},
    {SIGFPE, "SIGFPE", "arithmetic exception", ChildEnd::Way::crashed},
    {SIGILL, "SIGILL", "illegal instruction", ChildEnd::Way::crashed},
    {SIGABRT, "SIGABRT", "aborted", ChildEnd::Way::crashed},
    {SIGTRAP, "SIGTRAP", "trace trap", ChildEnd::Way::crashed},
    {SIGSYS, "SIGSYS", "bad system call", ChildEnd::Way::crashed},
    {SIGKILL, "SIGKILL", "killed", ChildEnd::Way::crashed},
    {SIGXCPU, "SIGXCPU", "processor time limit exceeded", ChildEnd::Way::crashed},
    {SIGXFSZ, "SIGXFSZ", "file size limit exceeded", ChildEnd::Way::crashed},
    {SIGUSR1, "SIGUSR1", "user signal 1", ChildEnd::Way::crashed},
    {SIGUSR2, "SIGUSR2", "user signal 2", ChildEnd::Way::crashed},
    {SIGINT, "SIGINT", "interrupted", ChildEnd::Way::interrupted},
    {SIGTERM, "SIGTERM", "terminated", ChildEnd::Way::interrupted},
    {SIGHUP, "SIGHUP", "hang-up", ChildEnd::Way::interrupted},
    {SIGQUIT, "SIGQUIT", "quit", ChildEnd::Way::interrupted},
    {SIGPIPE, "SIGPIPE", "broken pipe", ChildEnd::Way::interrupted},
};

}  // namespace

ChildEnd childEndOfWaitStatus(int status)
{
    ChildEnd end;
    if (WIFEXITED(status)) {
        // A normal exit keeps the other fields at their defaults.
        end.exitStatus = WEXITSTATUS(status);
        return end;
    }
    // A status that is neither an exit nor a signal gives signal 0 and the cause "signal 0".
    const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    end.code = signal;
    end.way = ChildEnd::Way::crashed;
    // For example signal 42, unlisted, stays "signal 42" and crashed; SIGSEGV becomes "SIGSEGV,
    // segmentation fault".
    end.cause = "signal " + std::to_string(signal);
    for (const SignalName& known : kSignals) {
        if (known.signal == signal) {
            end.cause = std::string(known.name) + ", " + known.meaning;
            end.way = known.way;
        }
    }
    return end;
}
