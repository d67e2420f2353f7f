// The LV2 host's time position turned into the time record the effects read: block for
// block the same record fxhost's transport gives at the same position, so bar starts fall
// on the same frames; fields a host leaves out or sends broken keep their last values.
#include "StartPosition.h"
#include "Transport.h"

#include "host/BarStart.h"
#include "lv2/Lv2Transport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// A transport setting plus the rate, the block size, and whether the start position is sent as bar
// and beat or as a beat count.
struct Metre {
    double bpm;
    int beatsPerBar;
    int beatUnit;
    double startQuarters;
    double rate;
    int block;
    bool asBarAndBeat;
};

// The cases cover a start mid-bar, 3/4, 6/8, 7/8 and 5/4, a block of one, and a start 123 quarters
// in.
const Metre kMetres[] = {
    {120.0, 4, 4, 0.0, 44100.0, 512, false},  {132.0, 4, 4, 3.5, 48000.0, 256, false},
    {97.0, 3, 4, 7.25, 44100.0, 100, true},   {140.0, 6, 8, 2.0, 96000.0, 4096, false},
    {61.5, 7, 8, 0.9, 22050.0, 1, true},      {180.0, 5, 4, 123.0, 44100.0, 64, true},
};

class Lv2TransportBlocks : public ::testing::TestWithParam<Metre> {};

TEST_P(Lv2TransportBlocks, GiveFxhostsRecordAndItsBarStartsBlockForBlock)
{
    const Metre m = GetParam();
    // The reference gives the record for any absolute frame. lv2 only advances by whole blocks
    // from its one applied position.
    Transport reference(m.bpm, m.beatsPerBar, m.beatUnit, m.startQuarters, m.rate);
    Lv2Transport lv2(m.rate);
    ASSERT_FALSE(lv2.toldByHost());
    const Lv2TimePosition position = startPosition(m.bpm, m.beatsPerBar, m.beatUnit, m.startQuarters, m.asBarAndBeat);
    lv2.apply(position);
    EXPECT_TRUE(lv2.toldByHost());
    // tempoAt is bpm × 10000, rounded. For example, 61.5 gives 615000.
    EXPECT_EQ(lv2.tempoAt(), std::llround(m.bpm * 10000.0));

    bool referenceLatch = false;
    bool lv2Latch = false;
    int barStarts = 0;
    // Six seconds are rounded down to whole blocks. For example, 44100 × 6 = 264600 frames at
    // block 512 gives 516 blocks.
    const int blocks = static_cast<int>(m.rate * 6.0) / m.block;
    for (int block = 0; block < blocks; ++block) {
        // Each record is read at its block's first frame, before advance moves on.
        const VstTimeInfo& expected = reference.at(static_cast<std::int64_t>(block) * m.block);
        const VstTimeInfo* got = lv2.timeInfo();
        ASSERT_NE(got, nullptr);
        // A beat count is a double and exact; a bar beat travels as a float.
        if (m.asBarAndBeat)
            ASSERT_NEAR(got->ppqPos, expected.ppqPos, 1e-6) << "block " << block;
        else
            ASSERT_EQ(got->ppqPos, expected.ppqPos) << "block " << block;
        ASSERT_EQ(got->barStartPos, expected.barStartPos) << "block " << block;
        ASSERT_EQ(got->tempo, expected.tempo);
        ASSERT_EQ(got->timeSigNumerator, expected.timeSigNumerator);
        ASSERT_EQ(got->timeSigDenominator, expected.timeSigDenominator);
        // Only the bar-start bit of the flags is compared.
        ASSERT_EQ(got->flags & kBarStartTimeFilter, expected.flags & kBarStartTimeFilter);
        // isBarStartAt keeps state in the latch between calls, so each side has its own latch and
        // is fed in the same order.
        const bool expectedStart = isBarStartAt(&expected, referenceLatch);
        ASSERT_EQ(isBarStartAt(got, lv2Latch), expectedStart) << "block " << block;
        barStarts += expectedStart ? 1 : 0;
        lv2.advance(m.block);
    }
    EXPECT_GT(barStarts, 0) << "six seconds hold at least one bar start";
}

INSTANTIATE_TEST_SUITE_P(Metres, Lv2TransportBlocks, ::testing::ValuesIn(kMetres));

TEST(Lv2TransportPositions, AreFxhostsDefaultTransportUntilTheHostSendsOne)
{
    // Without apply, Lv2Transport must match Transport(120, 4, 4, 0) at every rate. 1200000 is 120
    // × 10000.
    for (const double rate : {22050.0, 44100.0, 96000.0}) {
        Transport reference(120.0, 4, 4, 0.0, rate);
        Lv2Transport lv2(rate);
        EXPECT_EQ(lv2.tempoAt(), 1200000);
        // Steps of 333 frames divide none of these rates, so any rounding error in the advancing
        // would accumulate and show.
        for (std::int64_t frame = 0; frame < static_cast<std::int64_t>(rate) * 5; frame += 333) {
            const VstTimeInfo& expected = reference.at(frame);
            const VstTimeInfo* got = lv2.timeInfo();
            ASSERT_EQ(got->ppqPos, expected.ppqPos);
            ASSERT_EQ(got->barStartPos, expected.barStartPos);
            ASSERT_EQ(got->samplePos, expected.samplePos);
            ASSERT_EQ(got->flags, expected.flags);
            lv2.advance(333);
        }
    }
}

TEST(Lv2TransportPositions, KeepTheLastValuesOfFieldsLeftOutOrBroken)
{
    // At 150 bpm, 48000 frames at 48000 Hz are 2.5 beats, and with beat unit 4 that is 2.5
    // quarters: 6 + 2.5 = 8.5.
    Lv2Transport transport(48000.0);
    Lv2TimePosition start;
    start.beatsPerMinute = 150.0;
    start.beatsPerBar = 3.0;
    start.beatUnit = 4.0;
    start.beat = 6.0;
    start.speed = 1.0;
    transport.apply(start);
    transport.advance(48000);
    ASSERT_DOUBLE_EQ(transport.timeInfo()->ppqPos, 8.5);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Lv2TimePosition broken;
    // Each field here is out of range: a negative tempo, zero beats per bar, NaN and infinity.
    broken.beatsPerMinute = -3.0;
    broken.beatsPerBar = 0.0;
    broken.beatUnit = nan;
    broken.beat = inf;
    broken.speed = nan;
    transport.apply(broken);
    const VstTimeInfo* time = transport.timeInfo();
    EXPECT_EQ(time->tempo, 150.0);
    EXPECT_EQ(time->timeSigNumerator, 3);
    EXPECT_EQ(time->timeSigDenominator, 4);
    EXPECT_DOUBLE_EQ(time->ppqPos, 8.5) << "the position reached is kept";
    // In 3/4, bars start every 3 quarters (0, 3, 6), so position 8.5 lies in the bar that starts
    // at 6.
    EXPECT_DOUBLE_EQ(time->barStartPos, 6.0);
    EXPECT_NE(time->flags & kVstTransportPlaying, 0);
}

TEST(Lv2TransportPositions, StandStillWhileStoppedAndReportNotPlaying)
{
    Lv2Transport transport(44100.0);
    Lv2TimePosition stopped;
    stopped.speed = 0.0;
    // bar 2 and barBeat 1 give 9 quarters, which makes bar 2 start at 8 and shows bars counted
    // from zero with 4 quarters each. Speed 0 keeps the position at 9 after a second's advance.
    stopped.bar = 2.0;
    stopped.barBeat = 1.0;
    transport.apply(stopped);
    transport.advance(44100);
    const VstTimeInfo* time = transport.timeInfo();
    EXPECT_DOUBLE_EQ(time->ppqPos, 9.0);
    EXPECT_DOUBLE_EQ(time->barStartPos, 8.0);
    EXPECT_EQ(time->flags & kVstTransportPlaying, 0);
}

}  // namespace
