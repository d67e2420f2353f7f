// Child processes: one started to run beside this process and waited for, and a
// program run to completion with its output collected (for tests that use a
// command-line tool the way a user does).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// How a child process ended.
struct ChildEnd {
    enum class Way {
        exited,       // it returned exitStatus
        crashed,      // a fault ended it; cause names the signal or exception
        interrupted,  // an interrupt or termination request ended it (cause names it)
        timedOut,     // it ran past its time limit: killed, or ended itself for that (cause)
    };
    Way way = Way::exited;
    int exitStatus = 0;
    std::string cause;  // "SIGSEGV, segmentation fault", "exception 0xC0000005, access violation"
    int code = 0;       // the signal (POSIX) or exit code (Windows) that ended it
};

// A child process sharing this process's standard input, output and error, so that
// what it writes reaches them unchanged.
class ChildProcess {
public:
    // The program file this process runs, or "" when it cannot be told.
    static std::string ownExecutable();
    // Called first by a child that runs code which may crash or hang: a fault ends it at
    // once, with no dialog, debugger, message or core file, and leaves the cause for its
    // parent to read; it ends when its parent does.
    static void prepareForFaults();
    // Ends this process the way an interrupted child ended: by the same signal, or with
    // the same exit code.
    [[noreturn]] static void endLike(const ChildEnd& end);

    ChildProcess();
    // A child still running is killed and waited for.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the program arguments[0] with the arguments; false, with the reason in
    // error, when it cannot.
    bool start(const std::vector<std::string>& arguments, std::string& error);
    // Waits for the child to end, killing it once timeoutSeconds have passed. Interrupt
    // and termination requests sent to this process alone meanwhile are passed on to
    // the child (one typed at a terminal reaches both).
    ChildEnd wait(std::optional<double> timeoutSeconds = std::nullopt);
    // Asks the child to end: SIGTERM on POSIX, which it may handle. Windows has no such
    // request for console programs: there it ends the child at once.
    void requestEnd();

private:
    struct State;
    std::unique_ptr<State> state_;
};

struct ChildResult {
    int exitStatus = -1;  // -1 when the program could not be started or did not exit normally
    std::string output;   // standard output
    std::string errors;   // standard error
};

// What happens around the program while it runs.
struct ChildSession {
    std::string standardInput;             // fed to the program, then closed
    std::vector<std::string> environment;  // "NAME=value", over this process's own
    // Asked every few milliseconds while the program runs; the first time it answers
    // true, the program is asked to stop: interrupted (as by Ctrl-C) or terminated.
    std::function<bool()> stopWhen;
    enum class Stop { interrupt, terminate } stop = Stop::interrupt;
};

// Runs a program to completion and collects what it printed.
ChildResult runChild(const std::vector<std::string>& arguments, const ChildSession& session = {});
