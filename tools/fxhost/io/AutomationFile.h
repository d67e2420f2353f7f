// Parameter automation for the command-line host, read from CSV text:
//
//   seconds,parameter,value
//   0,0,0.25
//   1.5,rate,0.8
//
// One point a line. The parameter is kept as text (an index or a name, for the host to
// resolve); the value is a float whose range the host checks. Blank lines and lines
// starting with '#' are skipped, fields are trimmed, and the header line is allowed as
// the first line. Fields cannot be quoted, so a name cannot hold a comma.
#pragma once

#include <istream>
#include <string>
#include <vector>

struct AutomationPoint {
    double seconds;
    std::string parameter;
    float value;
    int line;  // 1-based, in the text read, for the host's messages
};

// The points sorted by time, in file order among equal times. On a malformed line:
// false, points untouched, and error "line N: <what is wrong>".
bool readAutomation(std::istream& in, std::vector<AutomationPoint>& points, std::string& error);
