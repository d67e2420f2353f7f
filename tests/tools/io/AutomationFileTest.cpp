// The automation CSV reader: good texts and the points they give, bad lines and their
// messages.
#include "io/AutomationFile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Wraps the text in a stream so each test can pass a string literal; points and error go straight
// through to readAutomation, and its result is returned unchanged.
bool read(const std::string& text, std::vector<AutomationPoint>& points, std::string& error)
{
    std::istringstream in(text);
    return readAutomation(in, points, error);
}

// One expected point. line is the 1-based line of the text it came from, and header, comment and
// blank lines count toward it.
struct Point {
    double seconds;
    const char* parameter;
    float value;
    int line;
};

void expectPoints(const std::vector<AutomationPoint>& actual, std::initializer_list<Point> expected)
{
    // ASSERT rather than EXPECT, so a count mismatch returns before actual is indexed past its
    // end.
    ASSERT_EQ(actual.size(), expected.size());
    std::size_t i = 0;
    for (const Point& p : expected) {
        // Fields are compared exactly, so a value such as 0.8f must equal the float the reader
        // makes of "0.8".
        EXPECT_EQ(actual[i].seconds, p.seconds) << "point " << i;
        EXPECT_EQ(actual[i].parameter, p.parameter) << "point " << i;
        EXPECT_EQ(actual[i].value, p.value) << "point " << i;
        EXPECT_EQ(actual[i].line, p.line) << "point " << i;
        ++i;
    }
}

TEST(Automation, ReadsPointsWithHeaderCommentsAndBlankLines)
{
    std::vector<AutomationPoint> points;
    std::string error;
    ASSERT_TRUE(
        read("# rate sweep\n"
             "seconds,parameter,value\n"
             "\n"
             "0,0,0.25\n"
             "  1.5 , rate , 0.8  \n"
             "\t# indented comment\n"
             "2e0,Wave Shape,1\n",
             points, error))
        << error;
    expectPoints(points, {{0.0, "0", 0.25f, 4}, {1.5, "rate", 0.8f, 5}, {2.0, "Wave Shape", 1.0f, 7}});
}

TEST(Automation, SortsByTimeKeepingFileOrderForEqualTimes)
{
    std::vector<AutomationPoint> points;
    std::string error;
    ASSERT_TRUE(read("3,a,0.3\n1,b,0.1\n3,c,0.5\n0.5,d,0\n3,e,0.7\n1,f,0.2\n", points, error)) << error;
    expectPoints(points, {{0.5, "d", 0.0f, 4},
                          {1.0, "b", 0.1f, 2},
                          {1.0, "f", 0.2f, 6},
                          {3.0, "a", 0.3f, 1},
                          {3.0, "c", 0.5f, 3},
                          {3.0, "e", 0.7f, 5}});
}

TEST(Automation, AcceptsWindowsTextAndSigns)
{
    std::vector<AutomationPoint> points;
    std::string error;
    ASSERT_TRUE(read("\xEF\xBB\xBFseconds,parameter,value\r\n+0.25,1,-0.5\r\n-0,2,+.5\r\n", points, error)) << error;
    expectPoints(points, {{0.0, "2", 0.5f, 3}, {0.25, "1", -0.5f, 2}});
}

TEST(Automation, EmptyTextGivesNoPoints)
{
    // Points starts with one entry, so an empty result shows that a successful read replaces the
    // vector's contents rather than appending to them.
    std::vector<AutomationPoint> points{{1.0, "x", 0.0f, 1}};
    std::string error;
    ASSERT_TRUE(read("\n# nothing\nseconds,parameter,value\n", points, error)) << error;
    EXPECT_TRUE(points.empty());
}

TEST(Automation, MalformedLinesAreNamedAndLeaveThePointsAlone)
{
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {
             Case{"1,2\n", "line 1: expected 3 fields (seconds,parameter,value), found 2"},
             Case{"0,0,0.5\n1,2,3,4\n", "line 2: expected 3 fields (seconds,parameter,value), found 4"},
             Case{"0,0,0.5\n\n#\nx,0,0.5\n", "line 4: the time 'x' is not a number"},
             Case{",0,0.5\n", "line 1: the time '' is not a number"},
             Case{"1.5s,0,0.5\n", "line 1: the time '1.5s' is not a number"},
             Case{"1,5,0\n-1,0,0.5\n", "line 2: the time '-1' is negative"},
             Case{"inf,0,0.5\n", "line 1: the time 'inf' is not a finite number"},
             Case{"nan,0,0.5\n", "line 1: the time 'nan' is not a finite number"},
             Case{"1e999,0,0.5\n", "line 1: the time '1e999' is not a finite number"},
             Case{"1, ,0.5\n", "line 1: the parameter is empty"},
             Case{"1,0,\n", "line 1: the value '' is not a number"},
             Case{"1,0,half\n", "line 1: the value 'half' is not a number"},
             Case{"1,0,0,5\n", "line 1: expected 3 fields (seconds,parameter,value), found 4"},
             Case{"1,0,nan\n", "line 1: the value 'nan' is not a finite number"},
             Case{"1,0,-inf\n", "line 1: the value '-inf' is not a finite number"},
             Case{"1,0,1e39\n", "line 1: the value '1e39' is not a finite number"},
             Case{"0,0,0\nseconds,parameter,value\n", "line 2: the time 'seconds' is not a number"},
         }) {
        std::vector<AutomationPoint> points{{9.0, "kept", 1.0f, 1}};
        std::string error;
        EXPECT_FALSE(read(c.text, points, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        ASSERT_EQ(points.size(), 1u) << c.text;
        EXPECT_EQ(points[0].parameter, "kept") << c.text;
    }
}

}  // namespace
