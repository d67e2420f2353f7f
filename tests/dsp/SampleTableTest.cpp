/*
 * Drives SampleTable, and InterpolatingTable for the gated and hostile-value cases, through
 * wrapping, writes, plain reads, gated reads, restart and entry loading. Most tests fill the table
 * so each entry's value names its index, use prepare() to fix direction and position, then compare
 * the returned value, the final read position and the direction. Parameter tables hold the cases,
 * each named for the behaviour it pins. A final sweep feeds NaN, infinities and huge values to the
 * positions and steps of the reads and writes.
 */
#include "dsp/InterpolatingTable.h"
#include "dsp/SampleTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kForwards = SampleTable::kForwards;
constexpr std::int32_t kBackwards = SampleTable::kBackwards;

// Maps kForwards to 1 and anything else to 0. The directed-read cases show 0.25 and 0.5 choose
// backwards and 0.75 forwards, so both values sit clearly on their side.
float directionValue(std::int32_t direction)
{
    return direction == kForwards ? 1.0f : 0.0f;
}

// Sets the direction field through a read that does not move, then places the read position.
void prepare(SampleTable& table, std::int32_t direction, float readPosition)
{
    // Position 0 comes first so the direction-setting read starts from a known in-range place even
    // on a table already used, as in the second prepare of the restart test.
    table.setReadPosition(0.0f);
    table.readDirected(0.0f, directionValue(direction));
    table.setReadPosition(readPosition);
}

// Entry i holds 10 i, so a returned value names the entry it came from.
void fillTens(SampleTable& table)
{
    // Uses size(), so it serves the 8-entry and 4-entry tables alike; entry 0 holds 0, so a 0
    // result is entry 0 itself.
    for (std::uint32_t i = 0; i < table.size(); ++i)
        table.setEntry(i, 10.0f * static_cast<float>(i));
}

// --- wrapPosition and wrapIndex ---------------------------------------------------

struct WrapCase {
    const char* name;
    // Which wrapping rule wrapIndex applies; the cases use 0, 1 and 2.
    std::uint8_t mode;
    std::int32_t direction;
    bool gateHeld;
    float position;
    // What wrapIndex leaves in the position it takes by reference.
    float wrapped;
    std::int32_t index;
    // True when the wrap must turn playing off.
    bool clearsPlaying;
};

class WrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, PositionIndexAndPlaying)
{
    const WrapCase& c = GetParam();
    SampleTable table(2048);
    // Held trigger: gate held and playing; a second, released read keeps playing only.
    table.readGated(0.0f, directionValue(c.direction), 1.0f);
    // A trigger of 0 releases the gate; the table stays playing, so wrap cases can see whether the
    // wrap stops it.
    if (!c.gateHeld)
        table.readGated(0.0f, directionValue(c.direction), 0.0f);
    ASSERT_EQ(table.direction(), c.direction);
    ASSERT_TRUE(table.playing());

    float position = c.position;
    // Worked numbers from the cases: 2050.25 folds to 2.25 and entry 2; 2051.5 folds to 3.5, which
    // rounds to even 4. 2047.75 stays but rounds to 2048, which addresses entry 0. Backwards,
    // 2048.25 reflects to 4095 - 2048.25 = 2046.75 and entry 2047. -0.5 wraps to 2047.5, which
    // rounds to 2048 and so entry 0. In mode 2, -3.5 is kept, rounds to -4 and indexes 2048 - 4 =
    // 2044.
    EXPECT_EQ(table.wrapIndex(position, c.mode), c.index);
    EXPECT_EQ(position, c.wrapped);
    // Only the read mode stops playback, and only when a fold or wrap happens with the gate
    // released.
    EXPECT_EQ(table.playing(), !c.clearsPlaying);
}

// clang-format off
const WrapCase kWrapCases[] = {
    {"WriteTakesMagnitude",            0, kForwards,  false, -3.5f,    3.5f,     4,    false},
    {"WriteFoldsAboveSize",            0, kForwards,  false, 2050.25f, 2.25f,    2,    false},
    {"WriteIgnoresDirection",          0, kBackwards, false, -3.5f,    3.5f,     4,    false},
    {"WriteFoldTieToEvenDown",         0, kForwards,  false, 2050.5f,  2.5f,     2,    false},
    {"WriteFoldTieToEvenUp",           0, kForwards,  false, 2051.5f,  3.5f,     4,    false},
    {"WriteFoldCanGoBelowZero",        0, kForwards,  false, 6143.75f, -0.25f,   0,    false},
    {"JustBelowSizeAddressesEntry0",   0, kForwards,  false, 2047.75f, 2047.75f, 0,    false},
    {"BackwardsBelowZeroWrapsUp",      1, kBackwards, false, -0.5f,    2047.5f,  0,    true},
    {"BackwardsHeldGateKeepsPlaying",  1, kBackwards, true,  -0.5f,    2047.5f,  0,    false},
    {"BackwardsAboveReflectsFromTop",  1, kBackwards, false, 2048.25f, 2046.75f, 2047, false},
    {"BackwardsInRangeUnchanged",      1, kBackwards, false, 1.5f,     1.5f,     2,    false},
    {"ForwardsTakesMagnitude",         1, kForwards,  false, -1.25f,   1.25f,    1,    false},
    {"ForwardsAboveFoldsAndStops",     1, kForwards,  false, 2048.75f, 0.75f,    1,    true},
    {"ForwardsFoldTieToEven",          1, kForwards,  false, 4096.5f,  0.5f,     0,    true},
    {"ForwardsHeldGateKeepsPlaying",   1, kForwards,  true,  2048.75f, 0.75f,    1,    false},
    {"OtherModeUnchanged",             2, kForwards,  false, -3.5f,    -3.5f,    2044, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(SampleTable, WrapTest, testing::ValuesIn(kWrapCases),
                         [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// --- writes -------------------------------------------------------------------------

TEST(SampleTableWrite, AdvancesByOneAroundTheRing)
{
    SampleTable table(4);
    for (int i = 1; i <= 6; ++i)
        table.write(static_cast<float>(i));
    // Writes 5 and 6 land after the ring wraps, overwriting entries 0 and 1; entries 2 and 3 keep
    // 3 and 4.
    const float expected[] = {5.0f, 6.0f, 3.0f, 4.0f};
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(table.entry(i), expected[i]) << "entry " << i;
    // Six steps of 1 from 0 reach 6, which folds to 2 on a ring of 4.
    EXPECT_EQ(table.writePosition(), 2.0f);
}

TEST(SampleTableWrite, SteppedWritesRoundHalvesToEven)
{
    // Positions 0, 0.5, 1, 1.5, 2, 2.5 address entries 0, 0, 1, 2, 2, 2.
    SampleTable table(8);
    for (int i = 1; i <= 6; ++i)
        table.writeStepped(static_cast<float>(i), 0.5f);
    // A later write to the same entry wins: entry 0 ends with 2 and entry 2 with 6, and entry 3 is
    // never addressed.
    const float expected[] = {2.0f, 3.0f, 6.0f, 0.0f};
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(table.entry(i), expected[i]) << "entry " << i;
    // Six steps of 0.5 from 0.
    EXPECT_EQ(table.writePosition(), 3.0f);
}

TEST(SampleTableWrite, NegativePositionWritesAtItsMagnitude)
{
    SampleTable table(8);
    // The magnitude 2.6 rounds to entry 3. The following step starts from that magnitude, giving
    // 3.6 rather than -1.6.
    table.setWritePosition(-2.6f);
    table.write(1.0f);
    EXPECT_EQ(table.entry(3), 1.0f);
    EXPECT_EQ(table.writePosition(), 3.6f);
}

// --- plain reads --------------------------------------------------------------------

struct ReadCase {
    const char* name;
    // One fixture covers every read method by holding the call as a lambda.
    std::function<float(SampleTable&)> read;
    std::int32_t direction;
    float start;
    float value;
    float end;
    std::int32_t endDirection;
};

class PlainReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(PlainReadTest, ReturnsEntryThenMoves)
{
    const ReadCase& c = GetParam();
    // Entries hold 0, 10, ..., 70.
    SampleTable table(8);
    fillTens(table);
    prepare(table, c.direction, c.start);
    // Worked numbers: 2.4 rounds to entry 2, giving 20. 7.6 rounds to 8, which addresses entry 0,
    // and the position moves on unfolded to 8.6. 8.25 folds to 0.25, giving entry 0, and moves to
    // 1.25. readStepped at 3.5 rounds to even 4, giving 40, and moves to 3.5 + 2.5 = 6. Reflecting
    // backwards, 8.25 becomes 15 - 8.25 = 6.75, which rounds to entry 7, giving 70, and steps to
    // 5.75.
    EXPECT_EQ(c.read(table), c.value);
    EXPECT_EQ(table.readPosition(), c.end);
    // readDirected can change the direction field; the other reads leave it as prepare set it.
    EXPECT_EQ(table.direction(), c.endDirection);
}

// clang-format off
const ReadCase kPlainReads[] = {
    {"Read",                      [](SampleTable& t) { return t.read(); },                     kForwards,  2.4f,  20.0f, 3.4f,  kForwards},
    {"ReadNearTopAddressesEntry0",[](SampleTable& t) { return t.read(); },                     kForwards,  7.6f,  0.0f,  8.6f,  kForwards},
    {"ReadFoldsPastTheEnd",       [](SampleTable& t) { return t.read(); },                     kForwards,  8.25f, 0.0f,  1.25f, kForwards},
    {"ReadNegativeAtMagnitude",   [](SampleTable& t) { return t.read(); },                     kForwards,  -2.0f, 20.0f, 3.0f,  kForwards},
    {"ReadStepped",               [](SampleTable& t) { return t.readStepped(2.5f); },          kForwards,  3.5f,  40.0f, 6.0f,  kForwards},
    {"ReadDirForwards",           [](SampleTable& t) { return t.readDir(1); },                 kForwards,  1.0f,  10.0f, 2.0f,  kForwards},
    {"ReadDirBackwards",          [](SampleTable& t) { return t.readDir(0); },                 kForwards,  1.0f,  10.0f, 0.0f,  kForwards},
    {"ReadDirOtherStays",         [](SampleTable& t) { return t.readDir(2); },                 kForwards,  1.0f,  10.0f, 1.0f,  kForwards},
    {"ReadSteppedDirBackwards",   [](SampleTable& t) { return t.readSteppedDir(0.5f, 0); },    kForwards,  3.0f,  30.0f, 2.5f,  kForwards},
    {"ReadSteppedDirOtherStays",  [](SampleTable& t) { return t.readSteppedDir(0.5f, -1); },   kForwards,  3.0f,  30.0f, 3.0f,  kForwards},
    // The index comes from the old direction, the movement from the new one.
    {"DirectedTurnsBackAfterRead",[](SampleTable& t) { return t.readDirected(1.5f, 0.25f); },  kForwards,  -1.0f, 10.0f, -0.5f, kBackwards},
    {"DirectedHalfIsBackwards",   [](SampleTable& t) { return t.readDirected(1.0f, 0.5f); },   kForwards,  3.0f,  30.0f, 2.0f,  kBackwards},
    {"DirectedTurnsForwards",     [](SampleTable& t) { return t.readDirected(1.0f, 0.75f); },  kBackwards, -0.5f, 0.0f,  8.5f,  kForwards},
    {"DirectedBackwardsReflects", [](SampleTable& t) { return t.readDirected(1.0f, 0.0f); },   kBackwards, 8.25f, 70.0f, 5.75f, kBackwards},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(SampleTable, PlainReadTest, testing::ValuesIn(kPlainReads),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// --- gated reads, plain and interpolated ----------------------------------------------

// On whole positions with step 1 both gated reads return entries unchanged, so one
// set of expected sequences serves both.
using GatedRead = float (*)(InterpolatingTable&, float direction, float trigger);

// Parameterised on a plain function pointer, so the capture-less lambdas below can convert to it.
// Each instance runs the same gated sequences against the plain and the interpolated reads.
class GatedReadTest : public testing::TestWithParam<GatedRead> {
protected:
    GatedReadTest() { fillTens(table); }

    void expectReads(float direction, const std::vector<float>& triggers, const std::vector<float>& values)
    {
        // Stops the test before indexing when the two lists differ in length.
        ASSERT_EQ(triggers.size(), values.size());
        for (std::size_t i = 0; i < triggers.size(); ++i)
            EXPECT_EQ(GetParam()(table, direction, triggers[i]), values[i]) << "read " << i;
    }

    // Four entries make a full pass take four reads, so looping and stopping show within a few
    // calls.
    InterpolatingTable table{4};
};

TEST_P(GatedReadTest, IdleGateDoesNotMove)
{
    // With the trigger never above 0 nothing starts: every read returns entry 0 and the position
    // stays put.
    expectReads(1.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(table.readPosition(), 0.0f);
    EXPECT_FALSE(table.playing());
}

TEST_P(GatedReadTest, HeldTriggerLoops)
{
    // A trigger of 0.5 already starts playback. While the gate stays held the pass runs past entry
    // 3 back to entry 0 and keeps going.
    expectReads(1.0f, {0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 10.0f, 20.0f, 30.0f, 0.0f, 10.0f});
    EXPECT_TRUE(table.gateHeld());
    EXPECT_TRUE(table.playing());
}

TEST_P(GatedReadTest, ReleasedTriggerFinishesThePassAndStops)
{
    // Releasing after two reads lets the pass reach entry 3. The wrap past the end then stops
    // playback at position 0, and the stopped reads keep returning entry 0.
    expectReads(1.0f, {1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 10.0f, 20.0f, 30.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(table.playing());
    EXPECT_EQ(table.readPosition(), 0.0f);
}

TEST_P(GatedReadTest, RestartPlaysOnePassBackwards)
{
    // A read with trigger 0 turns the direction backwards without starting playback.
    expectReads(0.0f, {0.0f}, {0.0f});
    ASSERT_EQ(table.direction(), kBackwards);
    EXPECT_EQ(table.restart(), 1);
    EXPECT_EQ(table.readPosition(), 4.0f);
    // From the size the first read reflects to the last entry; below 0 the pass ends
    // on the wrapped position.
    expectReads(0.0f, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {30.0f, 20.0f, 10.0f, 0.0f, 30.0f, 30.0f});
    // Playback ends after the wrap below 0 left the position on 3, and the stopped reads keep
    // returning entry 3 (30) without moving.
    EXPECT_FALSE(table.playing());
    EXPECT_EQ(table.readPosition(), 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Plain, GatedReadTest,
                         testing::Values<GatedRead>([](InterpolatingTable& t, float direction, float trigger) {
                             return t.readGated(1.0f, direction, trigger);
                         }));
INSTANTIATE_TEST_SUITE_P(Interpolated, GatedReadTest,
                         testing::Values<GatedRead>([](InterpolatingTable& t, float direction, float trigger) {
                             return t.readInterpolatedGated(1.0f, direction, trigger);
                         }));

// --- state operations --------------------------------------------------------------

TEST(SampleTableState, RestartGoesToTheStartOfTheDirection)
{
    SampleTable table(8);
    prepare(table, kForwards, 5.5f);
    // Forwards, restart returns 1, places the read position at 0 and starts playing.
    EXPECT_EQ(table.restart(), 1);
    EXPECT_EQ(table.readPosition(), 0.0f);
    EXPECT_TRUE(table.playing());

    prepare(table, kBackwards, 5.5f);
    table.restart();
    // Backwards, restart starts at the size, 8, one past the last entry.
    EXPECT_EQ(table.readPosition(), 8.0f);
}

TEST(SampleTableState, LoadEntriesCopiesAndTakesOwnership)
{
    SampleTable table(3);
    // Entries are checked after loading and again after clear(), which zeroes them.
    table.loadEntries(new float[3]{1.0f, 2.0f, 3.0f});
    EXPECT_EQ(table.entry(0), 1.0f);
    EXPECT_EQ(table.entry(2), 3.0f);
    table.clear();
    EXPECT_EQ(table.entry(2), 0.0f);
}

// --- hostile positions and steps ---------------------------------------------------

class HostileValueTest : public testing::TestWithParam<float> {};

// Whatever a host drives into a position or step, every access stays inside the table;
// plain reads can only ever return a stored entry.
TEST_P(HostileValueTest, AccessesStayInsideTheTable)
{
    const float bad = GetParam();
    // An odd size and 2048 both take the bad value, so no single size carries the result.
    for (std::uint32_t size : {5u, 2048u}) {
        InterpolatingTable table(size);
        for (std::uint32_t i = 0; i < size; ++i)
            table.setEntry(i, static_cast<float>(i + 1));
        // Entries hold 1..size, so a stored value is a whole number in that range; NaN fails every
        // comparison here.
        auto isEntry = [size](float v) { return v >= 1.0f && v <= static_cast<float>(size) && v == static_cast<float>(static_cast<int>(v)); };

        for (std::uint8_t mode : {SampleTable::kWriteWrap, SampleTable::kReadWrap}) {
            for (float direction : {0.0f, 1.0f}) {
                // A zero-step directed read sets the direction field before each wrap check.
                table.readDirected(0.0f, direction);
                float position = bad;
                const std::int32_t index = table.wrapIndex(position, mode);
                EXPECT_GE(index, 0);
                EXPECT_LT(index, static_cast<std::int32_t>(size));
            }
        }
        for (float direction : {0.0f, 1.0f}) {
            for (int pass = 0; pass < 3; ++pass) {
                // The reads in a pass chain: each one starts from whatever position the previous
                // call left. Three passes let those positions build up.
                table.setReadPosition(bad);
                EXPECT_TRUE(isEntry(table.readDirected(bad, direction)));
                EXPECT_TRUE(isEntry(table.readGated(bad, direction, 1.0f)));
                EXPECT_TRUE(isEntry(table.readStepped(bad)));
                EXPECT_TRUE(isEntry(table.readSteppedDir(bad, 0)));
                EXPECT_TRUE(isEntry(table.read()));
                // Interpolated results can blend neighbouring entries, so isEntry does not apply;
                // these calls are only driven with the bad positions and steps.
                table.readInterpolatedDirected(bad, direction);
                table.readInterpolatedGated(bad, direction, 0.0f);
                table.readInterpolatedStepped(bad);
                table.readInterpolatedSteppedDir(bad, 0);
                // A normal step taken from whatever position the bad values left behind.
                table.readInterpolatedSteppedDir(1.0f, 1);
                table.setWritePosition(bad);
                table.writeStepped(1.0f, bad);
                table.write(1.0f);
                // A unit-step write from the position left by the bad step.
                table.writeStepped(1.0f, 1.0f);
            }
        }
    }
}

// NaN, both infinities, values beyond the 32-bit integer range and the exact lowest 32-bit
// integer, each fed as position and step.
INSTANTIATE_TEST_SUITE_P(SampleTable, HostileValueTest,
                         testing::Values(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                         -std::numeric_limits<float>::infinity(), 1e30f, -1e30f, 3e9f, -3e9f,
                                         std::numeric_limits<float>::max(), -2147483648.0f));

}  // namespace
