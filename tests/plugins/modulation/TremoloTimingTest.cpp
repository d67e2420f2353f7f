// The tremolo's timing through its library: tempo sync at the host's tempo or the
// fallback tempos, and the restart of the wave at bar starts (H.Sync).
#include "ModulationParameters.h"
#include "TestHost.h"

#include "host/EffectOpcodes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

constexpr float kRate = 44100.0f;

class TremoloTiming : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(host.startAndResume(kRate, 512), nullptr) << host.loadError(); }
    TestHost host{"VORTREM"};
};

struct SyncCase {
    const char* name;
    double hostBpm;  // 0: the host answers no tempo
    float noteValue;
    std::size_t frames;
    std::size_t fall;  // the first frame of the square's lower half
};

void PrintTo(const SyncCase& c, std::ostream* os)
{
    *os << c.name;
}

class TempoSync : public TremoloTiming, public ::testing::WithParamInterface<SyncCase> {};

// The "Tempo-Sync" program with the square, whose fall marks half a cycle.
TEST_P(TempoSync, TheSquareFallsAfterHalfACycle)
{
    host.setTempo(GetParam().hostBpm);
    host.selectProgram(1);
    host.setParameter(kFreqNote, GetParam().noteValue);
    host.setParameter(kOscWave, 0.6f);
    host.resume();
    const StereoBuffer out = host.processConstant(GetParam().frames, 1.0f, 1.0f);
    std::size_t fall = 0;
    for (std::size_t i = 1; i < out.frames() && fall == 0; ++i) {
        if (out.left[i] < out.left[i - 1])
            fall = i;
    }
    EXPECT_EQ(fall, GetParam().fall);
}

INSTANTIATE_TEST_SUITE_P(
    Tempos, TempoSync,
    ::testing::Values(
        // One cycle per beat at 120 bpm: 2 Hz, half of 22050 frames.
        SyncCase{"one_cycle_per_beat_at_the_host_tempo", 120.0, 0.5f, 44100, 11025},
        // "1/16", 16 cycles per beat, at 125 bpm until the first refresh after 1024
        // frames: 33.33 Hz, a half cycle of 661.5 frames.
        SyncCase{"sixteen_cycles_per_beat_at_125_without_a_host_tempo", 0.0, 0.0f, 1023, 662}),
    [](const ::testing::TestParamInfo<SyncCase>& info) { return std::string(info.param.name); });

class BarRestart : public TremoloTiming {
protected:
    void SetUp() override
    {
        TremoloTiming::SetUp();
        host.setParameter(kHostSync, 1.0f);
    }
    // Constant input 1: the sine at its start gives a gain of exactly 0.5.
    StereoBuffer run(std::size_t frames) { return host.processConstant(frames, 1.0f, 1.0f); }
};

TEST_F(BarRestart, StandingOnABarStartHoldsTheWaveAtItsStart)
{
    host.setTransport(4.02, 4.0);
    const StereoBuffer out = run(300);
    for (float v : out.left)
        ASSERT_EQ(v, 0.5f);
}

TEST_F(BarRestart, NoRestartAwayFromTheBarStart)
{
    for (double ppq : {4.1, 4.5, 7.99}) {
        host.setTransport(ppq, 4.0);
        const StereoBuffer out = run(300);
        EXPECT_NE(out.left[1], 0.5f) << "ppq " << ppq;
    }
}

TEST_F(BarRestart, FirstBarRestartsOnlyOnce)
{
    run(100);
    host.setTransport(0.05, 0.0);
    const StereoBuffer first = run(200);
    const StereoBuffer second = run(200);
    host.setParameter(kHostSync, 0.0f);
    host.resume();
    host.withoutTimeInfo();
    const StereoBuffer fresh = run(400);
    for (std::size_t i = 0; i < 200; ++i) {
        ASSERT_EQ(first.left[i], fresh.left[i]) << i;
        ASSERT_EQ(second.left[i], fresh.left[200 + i]) << i;
    }
}

TEST_F(BarRestart, NeedsHSyncAboveHalfAndValidBars)
{
    host.setParameter(kHostSync, 0.5f);
    host.setTransport(4.02, 4.0);
    EXPECT_NE(run(10).left[5], 0.5f);
    host.setParameter(kHostSync, 1.0f);
    host.setTransport(4.02, 4.0, kVstPpqPosValid);
    EXPECT_NE(run(10).left[5], 0.5f);
    host.withoutTimeInfo();
    EXPECT_NE(run(10).left[5], 0.5f);
}

TEST_F(BarRestart, AsksForTheTimeOncePerBlock)
{
    host.setTransport(4.5, 4.0);
    host.setBlockSize(64);
    host.clearCalls();
    run(640);
    EXPECT_EQ(host.countOf(audioMasterGetTime), 10u);
    EXPECT_EQ(host.calls().front().value, kVstPpqPosValid | kVstBarsValid);
}

}  // namespace
