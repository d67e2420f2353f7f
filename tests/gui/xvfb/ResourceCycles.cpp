/*
 * Reads the host's output line by line and keeps each line of the form resources <when> and five
 * counts, keyed by <when>. It then checks four snapshots against each other: the open editor adds
 * two clients and at least two windows, the last opening matches the first, and the end matches
 * the start.
 */
#include "ResourceCycles.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

// What the X server held at one moment.
struct Counts {
    int clients = 0;
    long windows = 0;
    long pixmaps = 0;
    long gcs = 0;
    long all = 0;
};

void expectSame(const Counts& a, const Counts& b, const char* what)
{
    EXPECT_EQ(a.clients, b.clients) << what;
    EXPECT_EQ(a.windows, b.windows) << what;
    EXPECT_EQ(a.pixmaps, b.pixmaps) << what;
    EXPECT_EQ(a.gcs, b.gcs) << what;
    EXPECT_EQ(a.all, b.all) << what;
}

}  // namespace

void expectCyclesLeaveNothing(const std::string& hostOutput)
{
    std::map<std::string, Counts> counts;
    std::istringstream lines(hostOutput);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string kind;
        std::string when;
        Counts n;
        if (fields >> kind >> when >> n.clients >> n.windows >> n.pixmaps >> n.gcs >> n.all && kind == "resources")
            counts[when] = n;
    }
    // A repeated <when> overwrites the earlier line, so four distinct ones are needed; the
    // assertion ends the test otherwise.
    ASSERT_EQ(counts.size(), 4u) << hostOutput;
    const Counts& before = counts["before"];
    const Counts& open = counts["open"];
    EXPECT_EQ(open.clients, before.clients + 2);
    EXPECT_GE(open.windows, before.windows + 2);
    expectSame(counts["reopened"], open, "the last opening against the first");
    expectSame(counts["after"], before, "after the last closing against before the first opening");
}
