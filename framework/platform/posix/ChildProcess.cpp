/*
 * Runs one child program at a time on POSIX and waits for it. start blocks SIGCHLD and any end
 * request this process does not ignore, then spawns the child with the mask as it was before. wait
 * alternates non-blocking waitpid calls with taking those blocked signals from the queue. While
 * waiting, it passes requests on to the child and kills the child at a deadline. The destructor
 * kills and reaps a child still running and restores the mask, and endLike lets a parent end the
 * way its child did.
 */
#include "platform/ChildProcess.h"

#include "WaitStatus.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

extern char** environ;

namespace {

// Requests to end that a parent passes on to its child.
constexpr int kPassedOn[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The kernel sends a terminal's interrupt, quit and hang-up to the whole foreground
// process group: the child got its own.
bool sentToTheGroup(const siginfo_t& info)
{
#ifdef SI_KERNEL
    // SI_KERNEL marks a signal the kernel generated, as from a terminal; where it is not defined,
    // every request counts as not sent to the group and is passed on.
    return info.si_code == SI_KERNEL;
#else
    (void)info;
    return false;
#endif
}

void reap(pid_t pid)
{
    int status = 0;
    // Retries only after interruption by a signal; any other failure ends the reap.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

struct ChildProcess::State {
    pid_t pid = -1;
    // The child's end and the requests passed on, blocked from start() on so that
    // wait() takes each from the queue, none lost in between.
    sigset_t watched{};
    sigset_t previousMask{};
    bool masked = false;

    void restoreMask()
    {
        // Undoes only a mask that start set, so a second call, or a call after a failed spawn has
        // already restored the mask, changes nothing.
        if (masked)
            sigprocmask(SIG_SETMASK, &previousMask, nullptr);
        masked = false;
    }
};

std::string ChildProcess::ownExecutable()
{
    // readlink neither terminates nor reports truncation, so a result that fills the buffer may be
    // cut: the loop retries with double the size (256, 512, ...) until the length is smaller.
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        // Empty when the link cannot be read.
        if (length < 0)
            return "";
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

void ChildProcess::prepareForFaults()
{
    rlimit core{};
    if (getrlimit(RLIMIT_CORE, &core) == 0) {
        // Lowers only the soft limit to zero, so a crash in this process writes no core file.
        core.rlim_cur = 0;
        setrlimit(RLIMIT_CORE, &core);
    }
#ifdef __linux__
    // On Linux the process gets SIGKILL when the thread that created it ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
}

void ChildProcess::endLike(const ChildEnd& end)
{
    // Flushes stdio first, since neither a signal's default action nor _exit flushes it.
    std::fflush(nullptr);
    // For a signal end: default action and unblock (start may have blocked it), so raising it ends
    // this process the same way. If that returns, the exit code falls back to 128 plus the signal,
    // e.g. 143 for SIGTERM (15).
    if (end.way != ChildEnd::Way::exited && end.code > 0) {
        signal(end.code, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, end.code);
        sigprocmask(SIG_UNBLOCK, &only, nullptr);
        raise(end.code);
    }
    _exit(end.way == ChildEnd::Way::exited ? end.exitStatus : 128 + end.code);
}

ChildProcess::ChildProcess() : state_(new State) {}

ChildProcess::~ChildProcess()
{
    if (state_->pid > 0) {
        kill(state_->pid, SIGKILL);
        reap(state_->pid);
    }
    state_->restoreMask();
}

bool ChildProcess::start(const std::vector<std::string>& arguments, std::string& error)
{
    // One child per object: a second start while one runs fails.
    if (state_->pid > 0 || arguments.empty()) {
        error = arguments.empty() ? "no program given" : "a child is running already";
        return false;
    }
    // Requests this process ignores stay ignored, for the child too.
    sigemptyset(&state_->watched);
    sigaddset(&state_->watched, SIGCHLD);
    for (const int request : kPassedOn) {
        struct sigaction current {};
        if (sigaction(request, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
            sigaddset(&state_->watched, request);
    }
    // Blocked before the spawn, so a child that ends at once still leaves its SIGCHLD queued for
    // wait.
    sigprocmask(SIG_BLOCK, &state_->watched, &state_->previousMask);
    state_->masked = true;

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child starts with the mask from before this start, not with the signals blocked here.
    posix_spawnattr_setsigmask(&attributes, &state_->previousMask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // argv[0] is taken as the path as given; posix_spawn does no PATH search.
    const int failed = posix_spawn(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) {
        // posix_spawn returns its error number rather than setting errno.
        error = std::strerror(failed);
        state_->restoreMask();
        return false;
    }
    state_->pid = pid;
    return true;
}

ChildEnd ChildProcess::wait(std::optional<double> timeoutSeconds)
{
    using Clock = std::chrono::steady_clock;
    State& state = *state_;
    ChildEnd end;
    // -1 marks an end with no status: no child, a lost one or a timeout.
    end.exitStatus = -1;
    if (state.pid <= 0)
        return end;
    const Clock::time_point deadline =
        timeoutSeconds ? Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(*timeoutSeconds))
                       : Clock::time_point::max();
    for (;;) {
        int status = 0;
        // Polling first means an end that happened before the signal wait is still seen without
        // blocking.
        const pid_t ended = waitpid(state.pid, &status, WNOHANG);
        if (ended == state.pid) {
            state.pid = -1;
            return childEndOfWaitStatus(status);
        }
        if (ended < 0 && errno != EINTR) {
            state.pid = -1;  // reaped elsewhere: how it ended is lost
            return end;
        }
        siginfo_t info{};
        int received = 0;
        if (timeoutSeconds) {
            // The time left, split into a timespec: 1.5 s left gives {1, 500000000}.
            const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                // Deadline reached: the child is killed and reaped so no zombie remains, and the
                // end is reported as a timeout.
                kill(state.pid, SIGKILL);
                reap(state.pid);
                state.pid = -1;
                end.way = ChildEnd::Way::timedOut;
                return end;
            }
            const timespec wait{static_cast<time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
            received = sigtimedwait(&state.watched, &info, &wait);
        } else {
            // Without a timeout this blocks until SIGCHLD or a watched request arrives.
            received = sigwaitinfo(&state.watched, &info);
        }
        // SIGCHLD only wakes the loop for the next waitpid; a request the terminal sent to the
        // whole group already reached the child, so only other requests are forwarded.
        if (received > 0 && received != SIGCHLD && !sentToTheGroup(info))
            kill(state.pid, received);
    }
}

void ChildProcess::requestEnd()
{
    // Only asks the child to end; wait still has to collect how it ended.
    if (state_->pid > 0)
        kill(state_->pid, SIGTERM);
}
