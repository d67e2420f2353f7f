// The commands a test gives lv2_ui_host while it runs: lines appended to a file, which
// the program reads as the file grows (see Lv2UiHost.cpp for what they are).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Lv2UiCommand {
    enum class Kind { port, close };
    Kind kind = Kind::port;
    std::uint32_t port = 0;
    float value = 0.0f;
};

class Lv2UiCommands {
public:
    // No commands at all when path is "".
    explicit Lv2UiCommands(std::string path) : path_(std::move(path)) {}

    // The commands of the lines completed since the last call; lines that are none are
    // skipped.
    std::vector<Lv2UiCommand> take();

private:
    std::string path_;
    std::uint64_t read_ = 0;  // bytes of the file taken so far
};
