#include "host/BarStart.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

VstTimeInfo at(double ppq, double barStart, std::int32_t flags = kVstPpqPosValid | kVstBarsValid)
{
    VstTimeInfo info{};
    info.ppqPos = ppq;
    info.barStartPos = barStart;
    info.flags = flags;
    return info;
}

struct Step {
    double ppq;
    double barStart;
    bool barStarts;
};

// Runs the test over a sequence of time records with one latch, as an effect does.
void expectSequence(const std::vector<Step>& steps)
{
    bool latch = false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const VstTimeInfo info = at(steps[i].ppq, steps[i].barStart);
        EXPECT_EQ(isBarStartAt(&info, latch), steps[i].barStarts)
            << "step " << i << " at ppq " << steps[i].ppq << ", bar " << steps[i].barStart;
    }
}

TEST(BarStart, WithinATenthOfAQuarterAfterTheBar)
{
    expectSequence({{8.05, 8.0, true}, {8.25, 8.0, false}, {9.0, 8.0, false}, {8.0, 8.0, true}, {8.099, 8.0, true},
                    {8.1, 8.0, false}});
}

TEST(BarStart, FirstBarAnswersOnlyTheFirstTest)
{
    expectSequence({{0.05, 0.0, true}, {0.06, 0.0, false}, {0.0, 0.0, false}});
}

TEST(BarStart, FirstBarLatchHoldsUntilTheTransportLeavesIt)
{
    expectSequence({{0.5, 0.0, false}, {0.05, 0.0, false}, {1.0, 0.0, false}, {4.02, 4.0, true}, {0.01, 0.0, true},
                    {0.02, 0.0, false}});
}

TEST(BarStart, NeedsBothValidityBits)
{
    bool latch = false;
    for (std::int32_t flags : {0, static_cast<int>(kVstPpqPosValid), static_cast<int>(kVstBarsValid)}) {
        const VstTimeInfo info = at(8.0, 8.0, flags);
        EXPECT_FALSE(isBarStartAt(&info, latch)) << "flags " << flags;
    }
    EXPECT_FALSE(isBarStartAt(nullptr, latch));
    // A record without bar positions leaves the latch untouched.
    EXPECT_FALSE(latch);
}

// Negative positions wrap to large unsigned thousandths; positions whose thousandths
// lie outside the 32-bit range, and NaN, convert to INT32_MIN. None of them lies within
// a tenth of a quarter after a bar start. A bar start other than 0 clears the first-bar
// latch, so the first bar answers once more at the end.
TEST(BarStart, ExtremePositionsAreNoBarStart)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    expectSequence({{0.05, 0.0, true},  // sets the latch
                    {-1.0, 4.0, false},
                    {8.0, -1.0, false},
                    {1e300, 4.0, false},
                    {8.0, 1e300, false},
                    {-1e300, 4.0, false},
                    {8.0, -1e300, false},
                    {kNaN, 4.0, false},
                    {8.0, kNaN, false},
                    {0.01, 0.0, true}});
}

}  // namespace
