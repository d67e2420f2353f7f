/*
 * Parses automation CSV one line at a time. Blank and '#' lines are skipped, the rest are split at
 * commas into trimmed fields, and a header is dropped only when it is the first meaningful line.
 * Points collect in a local vector and reach the caller only after every line has parsed and they
 * are stably sorted by time, so a failure leaves the caller's vector as it was.
 */
#include "AutomationFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Also strips '\r', which getline leaves on CRLF lines. For example, "  0.5 \r" becomes "0.5", and
// a line of only whitespace becomes empty.
std::string trim(const std::string& text)
{
    const char* const space = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::vector<std::string> splitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        // Without a comma, find answers npos and substr takes the rest of the line. So "a,,b"
        // gives three fields with an empty middle one, and a trailing comma gives an empty last
        // field.
        const std::size_t comma = line.find(',', start);
        fields.push_back(trim(line.substr(start, comma - start)));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

// Empty when the text is a number, else what is wrong. from_chars, not strtod: the
// text means the same whatever the locale says about decimal commas.
template <typename Number>
std::string parseNumber(const char* what, const std::string& text, Number& number)
{
    const char* first = text.data();
    const char* const last = text.data() + text.size();
    // from_chars does not accept a leading '+', so one is skipped before parsing.
    if (first != last && *first == '+')
        ++first;
    const std::from_chars_result result = std::from_chars(first, last, number);
    // Checking result.ptr against last rejects trailing text, as in "1.5s", which from_chars would
    // otherwise parse as 1.5.
    if (first == last || result.ptr != last || result.ec == std::errc::invalid_argument)
        return std::string(what) + " '" + text + "' is not a number";
    // Catches out-of-range text such as "1e400" and also "inf" or "nan", which from_chars parses
    // as numbers.
    if (result.ec != std::errc() || !std::isfinite(number))
        return std::string(what) + " '" + text + "' is not a finite number";
    return {};
}

bool isHeader(const std::vector<std::string>& fields)
{
    return fields.size() == 3 && fields[0] == "seconds" && fields[1] == "parameter" && fields[2] == "value";
}

// Empty when the fields make a point, else what is wrong with them.
std::string parsePoint(const std::vector<std::string>& fields, AutomationPoint& point)
{
    if (fields.size() != 3)
        return "expected 3 fields (seconds,parameter,value), found " + std::to_string(fields.size());
    std::string problem = parseNumber("the time", fields[0], point.seconds);
    if (!problem.empty())
        return problem;
    // "-0" parses to -0.0, which is not below 0.0, so it is accepted.
    if (point.seconds < 0.0)
        return "the time '" + fields[0] + "' is negative";
    if (fields[1].empty())
        return "the parameter is empty";
    point.parameter = fields[1];
    return parseNumber("the value", fields[2], point.value);
}

}  // namespace

bool readAutomation(std::istream& in, std::vector<AutomationPoint>& points, std::string& error)
{
    std::vector<AutomationPoint> read;
    std::string text;
    int lineNumber = 0;
    bool first = true;
    while (std::getline(in, text)) {
        ++lineNumber;
        // A byte-order mark, as some editors on Windows write.
        if (lineNumber == 1 && text.compare(0, 3, "\xEF\xBB\xBF") == 0)
            text.erase(0, 3);
        const std::string line = trim(text);
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = splitFields(line);
        // first turns false at the first meaningful line, header or not. A header further down
        // then fails as a point, because "seconds" is not a number.
        const bool header = first && isHeader(fields);
        first = false;
        if (header)
            continue;
        AutomationPoint point{};
        point.line = lineNumber;
        const std::string problem = parsePoint(fields, point);
        if (!problem.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + problem;
            return false;
        }
        read.push_back(std::move(point));
    }
    // stable_sort keeps equal times in file order: two points at 1.5 s stay in the order they were
    // written.
    std::stable_sort(read.begin(), read.end(),
                     [](const AutomationPoint& a, const AutomationPoint& b) { return a.seconds < b.seconds; });
    points = std::move(read);
    return true;
}
