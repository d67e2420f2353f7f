// fxhost: a VST 2 host on the command line. Renders audio files through plug-ins,
// tells what a plug-in offers, measures its cost, draws the suite's editors and validates
// any plug-in against a battery of checks.
#include "Commands.h"
#include "FxError.h"
#include "IsolatedRun.h"
#include "Options.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    try {
        std::vector<std::string> arguments(argv + 1, argv + argc);
        const bool isolatedChild = IsolatedRun::takeChildMarker(arguments);
        const Options options = parseOptions(arguments);
        if (options.command.empty()) {
            std::fputs(options.text.c_str(), stdout);
            return 0;
        }
        // validate isolates each check by itself.
        if (options.command == "validate")
            return runValidate(options, isolatedChild);
        if (!isolatedChild && IsolatedRun::wanted(options))
            return IsolatedRun(options).run(arguments);
        if (isolatedChild)
            IsolatedRun::prepareChild(options);
        if (options.command == "info")
            runInfo(options);
        else if (options.command == "render")
            runRender(options);
        else if (options.command == "preset")
            runPreset(options);
        else if (options.command == "shot")
            runShot(options);
        else
            runBench(options);
        return 0;
    } catch (const FxError& error) {
        std::fprintf(stderr, "fxhost: %s\n", error.what());
        return error.exitStatus();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fxhost: %s\n", error.what());
        return FxError::kFailure;
    }
}
