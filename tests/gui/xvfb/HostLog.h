// The log the editor host program writes line by line while it runs, read back as it
// grows.
#pragma once

#include <chrono>
#include <string>
#include <vector>

class HostLog {
public:
    explicit HostLog(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // The complete lines written so far.
    std::vector<std::string> lines() const;
    // The lines with every automation line (or an LV2 host's port write) that repeats
    // the line before it left out:
    // a fader tells its listener again on each pass of a drag until its new value has
    // been painted, so one value may be reported a varying number of times.
    std::vector<std::string> entries() const;
    // Waits until there are count entries or timeout passes; the entries then.
    std::vector<std::string> waitForEntries(std::size_t count, std::chrono::milliseconds timeout) const;
    // Waits until a line starts with prefix; that line, or "" when none came in time.
    std::string waitForPrefix(const std::string& prefix, std::chrono::milliseconds timeout) const;

private:
    std::string path_;
};

// Lines as the host program writes them: "automate 1 0.500000", "value 0 1.000000".
std::string automateLine(int index, float value);
std::string valueLine(int index, float value);
std::string beginLine(int index);
std::string endLine(int index);
