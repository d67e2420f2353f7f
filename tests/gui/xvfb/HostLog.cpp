/*
 * Reads the log file a host program is still writing. lines splits whole lines out of the file,
 * entries drops repeated value lines, and the wait functions poll every 20 ms until a count or a
 * prefix turns up or time runs out. The line builders produce text in the host's own format, so
 * tests can compare strings directly.
 */
#include "HostLog.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

std::string indexAndValue(const char* word, int index, float value)
{
    char text[64];
    // %.6f matches the host's own format, e.g. index 3 and 0.5 give "automate 3 0.500000".
    std::snprintf(text, sizeof text, "%s %d %.6f", word, index, static_cast<double>(value));
    return text;
}

}  // namespace

std::vector<std::string> HostLog::lines() const
{
    // A file that is not there yet reads as empty and so gives no lines.
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A line still being written (no newline yet) is left for the next read.
    for (std::size_t end = all.find('\n'); end != std::string::npos; end = all.find('\n', start)) {
        std::string line = all.substr(start, end - start);
        // A trailing carriage return is dropped so that CRLF lines compare equal to LF ones.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> HostLog::entries() const
{
    std::vector<std::string> entries;
    for (std::string& line : lines()) {
        // An automate or write line equal to the one before is dropped, so the same value reported
        // twice in a row is one entry; begin, end and value lines are kept even when repeated.
        const bool value = line.compare(0, 9, "automate ") == 0 || line.compare(0, 6, "write ") == 0;
        const bool repeat = !entries.empty() && entries.back() == line && value;
        if (!repeat)
            entries.push_back(std::move(line));
    }
    return entries;
}

std::vector<std::string> HostLog::waitForEntries(std::size_t count, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::vector<std::string> now = entries();
        // At the deadline it returns whatever is there, which may be fewer entries than asked for.
        if (now.size() >= count || std::chrono::steady_clock::now() >= deadline)
            return now;
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Searches raw lines, not entries, and returns the first line that starts with prefix, or an empty
// string once time runs out.
std::string HostLog::waitForPrefix(const std::string& prefix, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        for (const std::string& line : lines()) {
            if (line.compare(0, prefix.size(), prefix) == 0)
                return line;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return "";
        std::this_thread::sleep_for(kPollInterval);
    }
}

std::string automateLine(int index, float value)
{
    return indexAndValue("automate", index, value);
}

std::string valueLine(int index, float value)
{
    return indexAndValue("value", index, value);
}

std::string beginLine(int index)
{
    return "begin " + std::to_string(index);
}

std::string endLine(int index)
{
    return "end " + std::to_string(index);
}
