#include "platform/AbnormalExitHandlers.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <signal.h>
#include <unistd.h>

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS};

// A stack overflow inside a plug-in still gets its files removed.
alignas(16) char alternateStack[64 * 1024];

const char* signalName(int signal)
{
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGPIPE: return "SIGPIPE";
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    case SIGSYS: return "SIGSYS";
    default: return "a signal";
    }
}

void removeFile(const char* path)
{
    unlink(path);
}

// write() alone: the handlers may run at any point of the program.
void say(const char* before, const char* name, const char* after)
{
    for (const char* part : {abnormalexit::programName(), before, name, after}) {
        if (write(STDERR_FILENO, part, std::strlen(part)) < 0)
            return;
    }
}

void onStop(int signal)
{
    abnormalexit::takeEach(removeFile);
    say(": stopped by ", signalName(signal), "\n");
    _exit(128 + signal);
}

void onCrash(int signal)
{
    abnormalexit::takeEach(removeFile);
    if (abnormalexit::reportsCrashes())
        say(": crashed (", signalName(signal), ")\n");
    // The handler was reset on entry: the signal now ends the process as it would have.
    raise(signal);
}

void atExit()
{
    abnormalexit::takeEach(removeFile);
}

}  // namespace

void abnormalexit::endForTimeLimit()
{
    takeEach(removeFile);
    signal(SIGALRM, SIG_DFL);
    // Sent to the process: the signal ends every thread, the one hanging included.
    kill(getpid(), SIGALRM);
    for (;;)
        pause();
}

void abnormalexit::installHandlers()
{
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    for (const int signal : kStopSignals)
        sigaddset(&action.sa_mask, signal);
    action.sa_handler = onStop;
    for (const int signal : kStopSignals) {
        // A signal ignored at start stays ignored: nohup and background jobs rely on it.
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }

    action.sa_handler = onCrash;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    for (const int signal : kCrashSignals)
        sigaction(signal, &action, nullptr);
    std::atexit(atExit);
}
