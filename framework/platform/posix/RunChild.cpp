/*
 * Runs a program with its three standard streams on pipes, feeds it the session's input and
 * collects its output and error text until both pipes close, then reaps it. The spawn closes every
 * pipe end in the child after the dup2s, and the parent closes the child's ends so that
 * end-of-file arrives. One poll loop serves all three pipes, reading or writing whichever is
 * ready. An optional stop condition is checked about every 10 ms until it fires, and its signal is
 * sent once.
 */
#include "platform/ChildProcess.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Owns both ends of a pipe; -1 marks a closed end, so closeEnd may be called again without effect.
struct Pipe {
    int ends[2] = {-1, -1};
    ~Pipe()
    {
        closeEnd(0);
        closeEnd(1);
    }
    void closeEnd(int end)
    {
        if (ends[end] >= 0)
            close(ends[end]);
        ends[end] = -1;
    }
};

// Reads once per readiness; end-of-file or a real error closes the read end, which drops the pipe
// from the loop, while EINTR leaves it open for the next poll.
void drain(Pipe& pipe, std::string& into)
{
    char buffer[4096];
    const ssize_t got = read(pipe.ends[0], buffer, sizeof buffer);
    if (got > 0)
        into.append(buffer, static_cast<std::size_t>(got));
    else if (got == 0 || errno != EINTR)
        pipe.closeEnd(0);
}

// This process's environment with the session's entries in place of those of the same name.
std::vector<std::string> environmentFor(const ChildSession& session)
{
    std::vector<std::string> entries(session.environment);
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // The name keeps its '=' so that a session entry for PATH does not also displace PATHX.
        const std::string name = text.substr(0, text.find('=') + 1);
        if (std::none_of(entries.begin(), entries.end(),
                         [&](const std::string& own) { return own.compare(0, name.size(), name) == 0; }))
            entries.push_back(text);
    }
    return entries;
}

// The pointers stay valid only while texts lives unchanged; the trailing null ends the list as
// argv and envp require.
std::vector<char*> pointers(const std::vector<std::string>& texts)
{
    std::vector<char*> list;
    for (const std::string& text : texts)
        list.push_back(const_cast<char*>(text.c_str()));
    list.push_back(nullptr);
    return list;
}

}  // namespace

ChildResult runChild(const std::vector<std::string>& arguments, const ChildSession& session)
{
    ChildResult result;
    if (arguments.empty())
        return result;
    Pipe in;
    Pipe out;
    Pipe err;
    if (pipe(in.ends) != 0 || pipe(out.ends) != 0 || pipe(err.ends) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.ends[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.ends[1], STDERR_FILENO);
    for (const Pipe* each : {&in, &out, &err})
        for (const int end : each->ends)
            posix_spawn_file_actions_addclose(&actions, end);
    const std::vector<std::string> environment = environmentFor(session);
    pid_t pid = 0;
    // The pointer vectors are temporaries that live until posix_spawnp returns; arguments[0] is
    // searched on PATH.
    const int spawned = posix_spawnp(&pid, arguments[0].c_str(), &actions, nullptr, pointers(arguments).data(),
                                     pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    // Without these closes the parent would hold the child's write ends open and never see
    // end-of-file.
    in.closeEnd(0);
    out.closeEnd(1);
    err.closeEnd(1);
    if (spawned != 0)
        return result;

    // A program that stops reading its input must not end this one.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    // A non-blocking write takes only what the pipe has room for, so the loop never sticks in
    // write.
    fcntl(in.ends[1], F_SETFL, O_NONBLOCK);
    std::size_t fed = 0;
    if (session.standardInput.empty())
        in.closeEnd(1);
    // With no stop condition the stop counts as sent, so poll may wait indefinitely; otherwise it
    // wakes every 10 ms to ask again.
    bool stopSent = !session.stopWhen;
    while (out.ends[0] >= 0 || err.ends[0] >= 0) {
        // A closed end is -1, which poll ignores, so finished pipes drop out of the set.
        pollfd fds[3] = {{out.ends[0], POLLIN, 0}, {err.ends[0], POLLIN, 0}, {in.ends[1], POLLOUT, 0}};
        if (poll(fds, 3, stopSent ? -1 : 10) < 0 && errno != EINTR)
            break;
        if (!stopSent && session.stopWhen()) {
            kill(pid, session.stop == ChildSession::Stop::interrupt ? SIGINT : SIGTERM);
            stopSent = true;
        }
        if (fds[0].revents & (POLLIN | POLLHUP))
            drain(out, result.output);
        if (fds[1].revents & (POLLIN | POLLHUP))
            drain(err, result.errors);
        if (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) {
            const ssize_t put =
                write(in.ends[1], session.standardInput.data() + fed, session.standardInput.size() - fed);
            if (put > 0)
                fed += static_cast<std::size_t>(put);
            // Input closes once fully fed or on a hard error; EAGAIN and EINTR wait for the next
            // POLLOUT.
            if ((put < 0 && errno != EAGAIN && errno != EINTR) || fed == session.standardInput.size())
                in.closeEnd(1);
        }
    }
    // The outputs can close before all input was written, leaving the input end still open here.
    in.closeEnd(1);
    sigaction(SIGPIPE, &previous, nullptr);
    int status = 0;
    // A child ended by a signal leaves exitStatus at its default.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    return result;
}
