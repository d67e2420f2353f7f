#include "dsp/InterpolatingTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

constexpr std::int32_t kForwards = SampleTable::kForwards;
constexpr std::int32_t kBackwards = SampleTable::kBackwards;

// Sets the direction field through a read that does not move, then places the read position.
void prepare(InterpolatingTable& table, std::int32_t direction, float readPosition)
{
    table.setReadPosition(0.0f);
    table.readDirected(0.0f, direction == kForwards ? 1.0f : 0.0f);
    table.setReadPosition(readPosition);
}

// --- interpolate ---------------------------------------------------------------------

struct InterpolateCase {
    const char* name;
    std::int32_t direction;
    float a;
    float b;
    float position;
    float expected;
};

class InterpolateTest : public testing::TestWithParam<InterpolateCase> {};

TEST_P(InterpolateTest, LineThroughTheNearestEntry)
{
    const InterpolateCase& c = GetParam();
    InterpolatingTable table(8);
    prepare(table, c.direction, 0.0f);
    EXPECT_EQ(table.interpolate(c.a, c.b, c.position), c.expected);
}

// On linear data (entry i = i) every case gives the position back exactly, below the
// midpoint by extending the line; the last two pin the formula on other data.
// clang-format off
const InterpolateCase kInterpolateCases[] = {
    {"ForwardsBelowEntry",   kForwards,  3.0f, 4.0f, 2.75f, 2.75f},
    {"ForwardsAboveEntry",   kForwards,  3.0f, 4.0f, 3.25f, 3.25f},
    {"ForwardsTieDown",      kForwards,  2.0f, 3.0f, 2.5f,  2.5f},
    {"ForwardsTieUp",        kForwards,  4.0f, 5.0f, 3.5f,  3.5f},
    {"BackwardsBelowEntry",  kBackwards, 4.0f, 3.0f, 2.75f, 2.75f},
    {"BackwardsAboveEntry",  kBackwards, 4.0f, 3.0f, 3.25f, 3.25f},
    {"BackwardsTie",         kBackwards, 4.0f, 3.0f, 2.5f,  2.5f},
    {"ForwardsFormula",      kForwards,  1.0f, 5.0f, 6.25f, 2.0f},
    {"BackwardsFormula",     kBackwards, 1.0f, 5.0f, 6.25f, 4.0f},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(InterpolatingTable, InterpolateTest, testing::ValuesIn(kInterpolateCases),
                         [](const testing::TestParamInfo<InterpolateCase>& info) { return std::string(info.param.name); });

// --- interpolating reads ----------------------------------------------------------------

struct ReadCase {
    const char* name;
    std::function<float(InterpolatingTable&)> read;
    std::int32_t direction;
    float start;
    float value;
    float end;
    std::int32_t endDirection;
};

class InterpolatedReadTest : public testing::TestWithParam<ReadCase> {};

// On a ring holding entry i = i (size 8): across the seam entry 7 is followed by entry 0.
TEST_P(InterpolatedReadTest, ValueThenMovement)
{
    const ReadCase& c = GetParam();
    InterpolatingTable table(8);
    for (std::uint32_t i = 0; i < 8; ++i)
        table.setEntry(i, static_cast<float>(i));
    prepare(table, c.direction, c.start);
    EXPECT_EQ(c.read(table), c.value);
    EXPECT_EQ(table.readPosition(), c.end);
    EXPECT_EQ(table.direction(), c.endDirection);
}

using T = InterpolatingTable;
// clang-format off
const ReadCase kInterpolatedReads[] = {
    {"Stepped",                      [](T& t) { return t.readInterpolatedStepped(0.5f); },          kForwards,  2.75f,  2.75f,  3.25f, kForwards},
    {"SteppedAcrossTheSeam",         [](T& t) { return t.readInterpolatedStepped(1.0f); },          kForwards,  7.25f,  5.25f,  8.25f, kForwards},
    {"SteppedFoldsPastTheEnd",       [](T& t) { return t.readInterpolatedStepped(1.0f); },          kForwards,  10.25f, 2.25f,  3.25f, kForwards},
    // Moves forwards whatever the field says, but interpolates by the field.
    {"SteppedWhileBackwards",        [](T& t) { return t.readInterpolatedStepped(1.0f); },          kBackwards, 2.75f,  4.25f,  3.75f, kBackwards},
    {"DirectedForwards",             [](T& t) { return t.readInterpolatedDirected(1.0f, 1.0f); },   kForwards,  3.25f,  3.25f,  4.25f, kForwards},
    {"DirectedBackwards",            [](T& t) { return t.readInterpolatedDirected(0.5f, 0.0f); },   kBackwards, 2.75f,  2.75f,  2.25f, kBackwards},
    {"DirectedBackwardsAtEntry0",    [](T& t) { return t.readInterpolatedDirected(0.5f, 0.0f); },   kBackwards, 0.25f,  0.25f,  -0.25f, kBackwards},
    // Below 0 the position wraps to the top; entry 9 is entry 1 on the ring.
    {"DirectedBackwardsBelowZero",   [](T& t) { return t.readInterpolatedDirected(1.0f, 0.0f); },   kBackwards, -0.25f, -0.25f, 6.75f, kBackwards},
    // Wrapped with the old direction, interpolated with the new one.
    {"DirectedTurnsBackwards",       [](T& t) { return t.readInterpolatedDirected(1.0f, 0.25f); },  kForwards,  3.25f,  3.25f,  2.25f, kBackwards},
    {"DirectedTurnsForwards",        [](T& t) { return t.readInterpolatedDirected(1.0f, 0.75f); },  kBackwards, -0.75f, 5.25f,  8.25f, kForwards},
    {"SteppedDirForwards",           [](T& t) { return t.readInterpolatedSteppedDir(1.0f, 1); },    kForwards,  2.25f,  2.25f,  3.25f, kForwards},
    // Backwards from entry nearest(p) while the field still says forwards: mirrored.
    {"SteppedDirBackwardsFieldFwd",  [](T& t) { return t.readInterpolatedSteppedDir(0.5f, 0); },    kForwards,  2.75f,  3.25f,  2.25f, kForwards},
    {"SteppedDirBackwardsFieldBack", [](T& t) { return t.readInterpolatedSteppedDir(0.5f, 0); },    kBackwards, 2.75f,  1.75f,  2.25f, kBackwards},
    {"SteppedDirOtherAnswersStep",   [](T& t) { return t.readInterpolatedSteppedDir(0.75f, 3); },   kForwards,  -2.25f, 0.75f,  2.25f, kForwards},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(InterpolatingTable, InterpolatedReadTest, testing::ValuesIn(kInterpolatedReads),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

}  // namespace
