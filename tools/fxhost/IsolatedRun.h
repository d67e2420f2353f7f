// An fxhost command run in a child process of fxhost's own program, so that a plug-in
// that crashes or hangs ends the child, never fxhost: fxhost then says so in one line
// and ends with status 1. The child shares fxhost's standard input, output and error,
// so that everything it writes arrives unchanged, and removes its unfinished files
// itself when it crashes or runs out of time.
#pragma once

#include "Options.h"

#include <string>
#include <vector>

class IsolatedRun {
public:
    // Takes the marker fxhost starts its child with from the front of the arguments:
    // true when it was there, in the child.
    static bool takeChildMarker(std::vector<std::string>& arguments);
    // The marker itself, for commands that start children of their own.
    static const char* childMarker();
    // Whether the options ask for a run in a child: by default info and render do, and
    // any run with a time limit.
    static bool wanted(const Options& options);
    // Called first in the child: crashes end it quietly, for the parent to report, and
    // it ends itself at the time limit.
    static void prepareChild(const Options& options);

    explicit IsolatedRun(const Options& options) : options_(options) {}
    // Runs the command line (the arguments after the program name) in the child and
    // answers the exit status it ended with. Throws FxError when the child cannot start,
    // crashes or runs out of time.
    int run(const std::vector<std::string>& arguments) const;

private:
    const Options& options_;
};
