/*
 * Reads the command file from the offset already taken, parses each complete line into a command,
 * and moves the offset past the lines read. An empty path or a file that won't open gives no
 * commands and leaves the offset as it is. Lines of any other word, or a port line missing a
 * field, are read past without a command.
 */
#include "Lv2UiCommands.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

std::vector<Lv2UiCommand> Lv2UiCommands::take()
{
    std::vector<Lv2UiCommand> commands;
    if (path_.empty())
        return commands;
    std::ifstream in(path_, std::ios::binary);
    if (!in)
        return commands;
    // Only bytes appended since the last call are read.
    in.seekg(static_cast<std::streamoff>(read_));
    std::stringstream rest;
    rest << in.rdbuf();
    const std::string text = rest.str();
    std::size_t start = 0;
    // A line still being written (no newline yet) is left for the next call.
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        std::istringstream fields(text.substr(start, end - start));
        start = end + 1;
        std::string word;
        fields >> word;
        if (word == "close") {
            commands.push_back({Lv2UiCommand::Kind::close, 0, 0.0f});
        } else if (word == "port") {
            // strtof, unlike a stream, reads "nan" and "inf" too.
            std::string port;
            std::string value;
            if (fields >> port >> value) {
                // A port field that is no number gives 0.
                const auto index = static_cast<std::uint32_t>(std::strtoul(port.c_str(), nullptr, 10));
                commands.push_back({Lv2UiCommand::Kind::port, index, std::strtof(value.c_str(), nullptr)});
            }
        }
    }
    // With "close\nport 1" read, start is 6, so "port 1" is read again once its newline arrives.
    read_ += start;
    return commands;
}
