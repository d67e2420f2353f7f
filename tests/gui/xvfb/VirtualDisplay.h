// An Xvfb server for one test: started on the first free display from :90 to :99,
// killed when the object goes.
#pragma once

#include "platform/ChildProcess.h"

#include <string>
#include <vector>

// The full path of a program found on PATH, or "" when there is none.
std::string programOnPath(const std::string& name);

class VirtualDisplay {
public:
    // Starts Xvfb (a program path) with a 1024 x 768 screen of 24-bit colour and waits
    // until it answers; failed() and error() tell when no display could be had.
    explicit VirtualDisplay(const std::string& xvfb);
    // Asks the server to end, so that it removes its lock file and socket (killing it
    // when it does not).
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool failed() const { return name_.empty(); }
    const std::string& error() const { return error_; }
    // ":90" and the like.
    const std::string& name() const { return name_; }
    // Runs a program with this display, to completion.
    ChildResult run(const std::vector<std::string>& arguments) const;

private:
    void startOn(const std::string& xvfb, int number);

    ChildProcess server_;
    std::string name_;
    std::string error_;
};
