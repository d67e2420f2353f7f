#include "IsolatedRun.h"

#include "FxError.h"

#include "platform/ChildProcess.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr const char* kChildMarker = "--isolated-child";

// Where render writes until its output is complete (the partial file of RenderCommand).
std::string partialOutputOf(const std::string& outputPath)
{
    return outputPath + ".partial";
}

std::string secondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

}  // namespace

bool IsolatedRun::takeChildMarker(std::vector<std::string>& arguments)
{
    if (arguments.empty() || arguments.front() != kChildMarker)
        return false;
    arguments.erase(arguments.begin());
    return true;
}

bool IsolatedRun::wanted(const Options& options)
{
    return options.isolate.value_or(options.command != "bench" || options.timeoutSeconds.has_value());
}

int IsolatedRun::run(const std::vector<std::string>& arguments) const
{
    const std::string& plugin = options_.positional[0];
    const std::string program = ChildProcess::ownExecutable();
    if (program.empty())
        throw failure("cannot find fxhost's own program file to run '" + plugin + "' isolated (try --no-isolate)");
    std::vector<std::string> childArguments = {program, kChildMarker};
    childArguments.insert(childArguments.end(), arguments.begin(), arguments.end());

    // A render the child cannot finish leaves its partial output behind; one that was
    // there before is not fxhost's to remove.
    std::string leftover;
    std::error_code error;
    if (options_.command == "render" && options_.positional[2] != "-" &&
        !std::filesystem::exists(partialOutputOf(options_.positional[2]), error))
        leftover = partialOutputOf(options_.positional[2]);

    ChildProcess child;
    std::string startError;
    if (!child.start(childArguments, startError))
        throw failure("cannot start fxhost again to run '" + plugin + "' isolated: " + startError +
                      " (try --no-isolate)");
    const ChildEnd end = child.wait(options_.timeoutSeconds);
    if (end.way == ChildEnd::Way::exited && end.exitStatus >= 0)
        return end.exitStatus;
    if (!leftover.empty())
        std::filesystem::remove(leftover, error);
    switch (end.way) {
    case ChildEnd::Way::crashed:
        throw failure("the plug-in '" + plugin + "' crashed (" + end.cause + ")");
    case ChildEnd::Way::timedOut:
        throw failure("the plug-in '" + plugin + "' did not finish within " + secondsText(*options_.timeoutSeconds) +
                      " and was stopped");
    case ChildEnd::Way::interrupted:
        ChildProcess::endLike(end);
    case ChildEnd::Way::exited:
        break;
    }
    throw failure("lost track of the isolated run of '" + plugin + "'");
}
