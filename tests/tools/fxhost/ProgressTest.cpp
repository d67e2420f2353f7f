// The progress line: bar, share, time taken and the estimate of the time left.
#include "Progress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DurationCase {
    double seconds;
    const char* text;
};

TEST(Progress, Durations)
{
    for (const DurationCase& c : {DurationCase{0.0, "0:00"}, DurationCase{7.4, "0:07"}, DurationCase{59.6, "1:00"},
                                  DurationCase{754.0, "12:34"}, DurationCase{3723.0, "1:02:03"},
                                  DurationCase{-3.0, "0:00"}, DurationCase{1.0 / 0.0, "0:00"}})
        EXPECT_EQ(Progress::duration(c.seconds), c.text) << c.seconds;
}

TEST(Progress, LineEstimatesTheTimeLeftFromTheRateSoFar)
{
    // A quarter done in 10 s: 30 s to go.
    EXPECT_EQ(Progress::line(0.25, 10.0), "[#######.......................]  25%  0:10 elapsed, 0:30 left");
    EXPECT_EQ(Progress::line(1.0, 62.0), "[##############################] 100%  1:02 elapsed, 0:00 left");
    // Nothing done yet: no estimate.
    EXPECT_EQ(Progress::line(0.0, 1.5), "[..............................]   0%  0:02 elapsed");
}

}  // namespace
