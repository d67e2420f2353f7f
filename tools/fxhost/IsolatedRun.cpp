/*
 * Runs an fxhost command in a child of fxhost's own program and turns the way the child ended into
 * an exit status or a one-line failure. The parent puts the marker in front of the child's
 * arguments. The child strips it with takeChildMarker and calls prepareChild. The parent waits for
 * the time limit plus a grace period.
 */
#include "IsolatedRun.h"

#include "FxError.h"

#include "platform/AbnormalExit.h"
#include "platform/ChildProcess.h"

#include <cstdio>

namespace {

constexpr const char* kChildMarker = "--isolated-child";

// How long after its time limit a child that did not end itself is killed: it may have
// no chance to remove its files then.
constexpr double kGraceSeconds = 5.0;

std::string secondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

}  // namespace

bool IsolatedRun::takeChildMarker(std::vector<std::string>& arguments)
{
    // Only the first argument is checked, so the marker anywhere else is an ordinary argument.
    if (arguments.empty() || arguments.front() != kChildMarker)
        return false;
    arguments.erase(arguments.begin());
    return true;
}

const char* IsolatedRun::childMarker()
{
    return kChildMarker;
}

bool IsolatedRun::wanted(const Options& options)
{
    const bool byDefault = options.command == "info" || options.command == "render" || options.command == "shot";
    // An explicit isolate option wins. Otherwise info, render and shot run isolated, as does any
    // command with a time limit.
    return options.isolate.value_or(byDefault || options.timeoutSeconds.has_value());
}

void IsolatedRun::prepareChild(const Options& options)
{
    ChildProcess::prepareForFaults();
    leaveCrashReportsToParent();
    // The child enforces the limit itself, and the parent only waits kGraceSeconds longer.
    if (options.timeoutSeconds)
        endAfterTimeLimit(*options.timeoutSeconds);
}

int IsolatedRun::run(const std::vector<std::string>& arguments) const
{
    const std::string plugin = options_.pluginNames();
    const std::string pluginNoun = options_.chain.size() > 1 ? "a plug-in of the chain " : "the plug-in ";
    const std::string program = ChildProcess::ownExecutable();
    if (program.empty())
        throw failure("cannot find fxhost's own program file to run " + plugin + " isolated (try --no-isolate)");
    std::vector<std::string> childArguments = {program, kChildMarker};
    childArguments.insert(childArguments.end(), arguments.begin(), arguments.end());

    ChildProcess child;
    std::string error;
    if (!child.start(childArguments, error))
        throw failure("cannot start fxhost again to run " + plugin + " isolated: " + error + " (try --no-isolate)");
    std::optional<double> limit = options_.timeoutSeconds;
    // With a 30 s limit, for example, the parent waits 35 s.
    if (limit)
        *limit += kGraceSeconds;
    const ChildEnd end = child.wait(limit);
    switch (end.way) {
    case ChildEnd::Way::exited:
        // A negative status is reported as lost track rather than passed on.
        if (end.exitStatus >= 0)
            return end.exitStatus;
        throw failure("lost track of the isolated run of " + plugin);
    case ChildEnd::Way::crashed:
        throw failure(pluginNoun + plugin + " crashed (" + end.cause + ")");
    case ChildEnd::Way::timedOut:
        // The message names the user's limit, not the longer wait.
        throw failure(pluginNoun + plugin + " did not finish within " + secondsText(*options_.timeoutSeconds) +
                      " and was stopped");
    case ChildEnd::Way::interrupted:
        break;
    }
    ChildProcess::endLike(end);
}
