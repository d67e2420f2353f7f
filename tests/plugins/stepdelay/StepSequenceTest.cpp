// The sequencer inside the effect: step timing, bar starts from a scripted transport,
// the first step, the pitch draw and the randomisation, the latter two followed draw by
// draw with a copy of the effect's random source.
#include "LinkedStepDelay.h"
#include "PitchDraw.h"
#include "StepClock.h"
#include "StepRandomisation.h"

#include "dsp/RandomSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr std::int32_t kStepTwo = 15;

using KeyFlags = std::int32_t[kKeyCount];

class Sequencer : public LinkedStepDelay {};

TEST_F(Sequencer, StartsAsBuilt)
{
    const StepDelayEffect& fx = effect();
    EXPECT_EQ(fx.engineSampleRate(), kRate);
    EXPECT_EQ(fx.tempoBpm(), 125.0f);  // the host knows no tempo
    EXPECT_EQ(fx.gate(), 0.0f);
    EXPECT_EQ(fx.fadeLevel(), 0.0f);
    EXPECT_EQ(fx.pitchValue(), 0.0f);
    EXPECT_EQ(fx.stepIndex(), 0);
    EXPECT_EQ(fx.keyMask(), 0u);
    EXPECT_EQ(fx.patternMask(), 0u);
    EXPECT_FALSE(fx.stepSounding());
    EXPECT_FALSE(fx.firstBarLatch());
    EXPECT_EQ(fx.clock().sampleRate(), kRate);
    EXPECT_EQ(fx.clock().tempo(), 125.0f);
    EXPECT_EQ(fx.delayLine().size(), 169u);
}

TEST_F(Sequencer, TheFirstStepPlayedIsStepTwo)
{
    frames(1);
    EXPECT_EQ(effect().stepIndex(), 1);
    // The defaults latch at once: keys C, D sharp, G and steps 1, 5, 9, 13.
    EXPECT_EQ(effect().keyMask(), 0x089u);
    EXPECT_EQ(effect().patternMask(), 0x1111u);
    EXPECT_EQ(effect().gate(), 0.0f);  // step 2 is off
    EXPECT_FALSE(effect().stepSounding());
}

TEST_F(Sequencer, StepOneIsPlayedLast)
{
    std::vector<std::int32_t> order;
    for (int step = 0; step < 17; ++step) {
        nextStep();
        order.push_back(effect().stepIndex());
    }
    EXPECT_EQ(order, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1}));
}

TEST_F(Sequencer, AStepIsOnOnlyAtExactlyOne)
{
    setPattern(0);
    host.setParameter(kStepTwo, 0.7f);
    EXPECT_EQ(host.parameterDisplay(kStepTwo), "   On   ");
    frames(1);
    EXPECT_EQ(effect().stepIndex(), 1);
    EXPECT_EQ(effect().patternMask(), 0u);
    EXPECT_EQ(effect().gate(), 0.0f);

    host.setParameter(kFirstStep + 2, 1.0f);   // step 3
    host.setParameter(kFirstKey + 4, 0.999f);  // key E: not on either
    nextStep();
    EXPECT_EQ(effect().stepIndex(), 2);
    EXPECT_EQ(effect().patternMask(), 0x0004u);
    EXPECT_EQ(effect().keyMask(), 0x089u);
    EXPECT_EQ(effect().keyFlag(4), 0);
    EXPECT_EQ(effect().gate(), 1.0f);
}

struct TempoCase {
    double hostBpm;  // 0: the host answers no tempo
    float tempo;
    double samplesPerStep;
};

void PrintTo(const TempoCase& c, std::ostream* os)
{
    *os << "host " << c.hostBpm << " bpm";
}

class StepTempo : public Sequencer, public ::testing::WithParamInterface<TempoCase> {};

TEST_P(StepTempo, StepsFollowTheHostTempo)
{
    const TempoCase c = GetParam();
    host.setTempo(c.hostBpm);
    const auto starts = stepStarts(static_cast<std::int64_t>(c.samplesPerStep * 6.5));
    EXPECT_EQ(effect().tempoBpm(), c.tempo);
    // The samples at which the clock begins steps, for the same tempo.
    StepClock clock(kRate, 125.0f);
    std::vector<std::int64_t> expected;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(c.samplesPerStep * 6.5); ++i) {
        if (clock.tick(c.tempo))
            expected.push_back(i);
    }
    EXPECT_EQ(starts, expected);
    ASSERT_EQ(starts.size(), 7u);
    const double average = static_cast<double>(starts[6] - starts[0]) / 6.0;
    EXPECT_NEAR(average, c.samplesPerStep, c.samplesPerStep * 2.5e-4);
}

INSTANTIATE_TEST_SUITE_P(Tempos, StepTempo,
                         ::testing::Values(TempoCase{120.0, 120.0f, 5512.5}, TempoCase{125.0, 125.0f, 5292.0},
                                           TempoCase{0.0, 125.0f, 5292.0}, TempoCase{24.9999, 125.0f, 5292.0},
                                           TempoCase{25.0, 25.0f, 26460.0}, TempoCase{240.0, 240.0f, 2756.25}));

TEST_F(Sequencer, HostileTemposStillRun)
{
    host.answer(audioMasterTempoAt, -5);
    frames(64);
    EXPECT_EQ(effect().tempoBpm(), 125.0f);
    host.answer(audioMasterTempoAt, VstIntPtr{1} << 30);
    frames(64);
    EXPECT_EQ(effect().tempoBpm(), static_cast<float>(VstIntPtr{1} << 30) * 0.0001f);
    EXPECT_LT(effect().clock().phase(), 1.0f);
}

// A transport standing at one position: every block sees the same time record.
struct WindowCase {
    double ppq;
    double barStart;
    std::int32_t flags;
    bool barStarts;
};

void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << "ppq " << c.ppq << ", bar " << c.barStart << ", flags " << c.flags;
}

class BarWindow : public Sequencer, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(BarWindow, ABarStartRestartsTheSteps)
{
    const WindowCase c = GetParam();
    frames(10000);  // two steps in, without a transport
    ASSERT_EQ(effect().stepIndex(), 2);
    const float phase = effect().clock().phase();
    host.setTransport(c.ppq, c.barStart, c.flags);
    frames(64);
    if (c.barStarts) {
        EXPECT_EQ(effect().stepIndex(), 1);
        EXPECT_LE(effect().clock().phase(), 64.01f * effect().clock().increment());
    } else {
        EXPECT_EQ(effect().stepIndex(), 2);
        EXPECT_GT(effect().clock().phase(), phase);
    }
}

constexpr std::int32_t kBoth = kVstPpqPosValid | kVstBarsValid;

INSTANTIATE_TEST_SUITE_P(
    Positions, BarWindow,
    ::testing::Values(WindowCase{8.0625, 8.0, kBoth, true}, WindowCase{8.125, 8.0, kBoth, false},
                      WindowCase{8.05, 8.0, kBoth, true}, WindowCase{8.25, 8.0, kBoth, false},
                      WindowCase{9.0, 8.0, kBoth, false}, WindowCase{8.0, 8.0, kBoth, true},
                      WindowCase{4.0, 4.0, kBoth, true}, WindowCase{0.05, 0.0, kBoth, true},
                      WindowCase{2.0, 0.0, kBoth, false}, WindowCase{4.0, 4.0, kVstPpqPosValid, false},
                      WindowCase{4.0, 4.0, kVstBarsValid, false}));

TEST_F(Sequencer, IsBarStartAsksTheHostEachTime)
{
    EXPECT_FALSE(effect().isBarStart());  // no time record
    host.setTransport(0.05, 0.0);
    host.clearCalls();
    EXPECT_TRUE(effect().isBarStart());
    EXPECT_FALSE(effect().isBarStart());
    EXPECT_EQ(host.countOf(audioMasterGetTime), 2u);
    host.setTransport(8.0625, 8.0);
    EXPECT_TRUE(effect().isBarStart());
    EXPECT_TRUE(effect().isBarStart());
    EXPECT_FALSE(effect().firstBarLatch());
}

TEST_F(Sequencer, InTheFirstBarOnlyTheFirstQueryCounts)
{
    frames(10000);
    host.setTransport(0.0, 0.0);
    frames(64);
    // The first sample restarted the steps, the other 63 ran on.
    EXPECT_EQ(effect().stepIndex(), 1);
    EXPECT_TRUE(effect().firstBarLatch());
    EXPECT_NEAR(effect().clock().phase(), 64 * effect().clock().increment(), 1e-6);
    frames(64);
    EXPECT_NEAR(effect().clock().phase(), 128 * effect().clock().increment(), 1e-6);
    frames(6000);
    EXPECT_EQ(effect().stepIndex(), 2);
}

TEST_F(Sequencer, AStartInMidBarWaitsForTheNextBar)
{
    frames(10000);
    host.setTransport(2.0, 0.0);
    frames(64);
    EXPECT_EQ(effect().stepIndex(), 2);
    EXPECT_TRUE(effect().firstBarLatch());
    // Still in the first bar, even close to its start: no bar start.
    host.setTransport(0.01, 0.0);
    frames(64);
    EXPECT_EQ(effect().stepIndex(), 2);
    // The second bar.
    host.setTransport(4.01, 4.0);
    frames(64);
    EXPECT_EQ(effect().stepIndex(), 1);
    EXPECT_FALSE(effect().firstBarLatch());
    // A loop back to the first bar gives one bar start there.
    host.setTransport(4.5, 4.0);
    frames(6000);
    ASSERT_EQ(effect().stepIndex(), 2);
    host.setTransport(0.01, 0.0);
    frames(64);
    EXPECT_EQ(effect().stepIndex(), 1);
    EXPECT_NEAR(effect().clock().phase(), 64 * effect().clock().increment(), 1e-6);
}

TEST_F(Sequencer, StandingOnABarStartNeverGetsPastStepTwo)
{
    host.setTransport(4.0, 4.0);
    for (int block = 0; block < 300; ++block) {
        frames(64);
        ASSERT_EQ(effect().stepIndex(), 1) << block;
        // Every sample restarted the clock, then ticked it once.
        ASSERT_EQ(effect().clock().phase(), effect().clock().increment()) << block;
    }
}

TEST_F(Sequencer, APlayingTransportRestartsTheStepsAtEachBar)
{
    // 64-frame blocks at 120 bpm: the second bar begins at sample 88200, inside the block
    // from 88192, whose record still says ppq 3.9996 in the first bar. The blocks from
    // 88256 to 90368 start less than 0.1 quarter note (2205 samples) after the bar.
    host.play(120.0);
    frames(88192);
    // Sixteen steps have begun: the last, step 1 (index 0), is playing.
    EXPECT_EQ(effect().stepIndex(), 0);
    frames(128);
    EXPECT_EQ(effect().stepIndex(), 1);
    EXPECT_EQ(effect().clock().phase(), effect().clock().increment());
    frames(90432 - 88320);
    EXPECT_EQ(effect().stepIndex(), 1);
    EXPECT_EQ(effect().clock().phase(), effect().clock().increment());
    // From ppq 4.1 on the steps run again, the next one a full step after the window.
    const auto starts = stepStarts(6000);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(static_cast<double>(starts[0]), 5512.0, 2.0);
    EXPECT_EQ(effect().stepIndex(), 2);
}

TEST_F(Sequencer, WithoutBarsTheStepsRunFreelyAndNothingIsRandomised)
{
    host.setParameter(kRandomPattern, 1.0f);
    host.setParameter(kRandomKeys, 1.0f);
    host.setTransport(4.0, 4.0, kVstPpqPosValid | kVstTransportPlaying);
    frames(44100);
    EXPECT_EQ(effect().stepIndex(), 9);  // 0, 5292, ... 42336: nine steps
    for (std::int32_t k = 0; k < kStepCount; ++k)
        EXPECT_EQ(host.parameter(kFirstStep + k), (k % 4 == 0) ? 1.0f : 0.0f) << k;
}

// The keys as a step latches them from the parameters.
void latchKeys(TestHost& host, KeyFlags& flags)
{
    for (std::int32_t i = 0; i < kKeyCount; ++i)
        flags[i] = host.parameter(kFirstKey + i) == 1.0f ? 1 : 0;
}

TEST_F(Sequencer, ASoundingStepDrawsItsNote)
{
    setPattern(0xFFFF);
    RandomSource replica;  // a copy of the effect's source, which starts the same sequence
    KeyFlags flags;
    latchKeys(host, flags);
    float pitch = 0.0f;
    std::vector<float> heard;
    for (int step = 0; step < 12; ++step) {
        nextStep();
        pitch = drawPitch(replica, flags, pitch);
        ASSERT_EQ(effect().pitchValue(), pitch) << step;
        ASSERT_EQ(effect().gate(), 1.0f) << step;
        heard.push_back(pitch);
    }
    // The defaults give D sharp or G, the latter in either register, or keep the note.
    for (float v : heard) {
        const std::int32_t k = semitoneIndexOf(v);
        EXPECT_TRUE(k == 3 || k == 7 || k == 18) << k;
    }
}

TEST_F(Sequencer, WithOnlyKeyCThePitchNeverMoves)
{
    setPattern(0xFFFF);
    setKeys(0x001);
    for (int i = 0; i < 20; ++i) {
        frames(5292);
        ASSERT_EQ(effect().pitchValue(), 0.0f);
    }
    EXPECT_EQ(effect().delayLine().currentFrequency(), 261.62558f);
}

TEST_F(Sequencer, MutedStepsDrawNothing)
{
    setPattern(0x0002);  // only step 2: it sounds, then fifteen muted steps
    RandomSource replica;  // a copy of the effect's source, which starts the same sequence
    KeyFlags flags;
    latchKeys(host, flags);
    for (int step = 0; step < 17; ++step)
        nextStep();
    const float first = drawPitch(replica, flags, 0.0f);
    const float second = drawPitch(replica, flags, first);
    EXPECT_EQ(effect().stepIndex(), 1);
    EXPECT_EQ(effect().pitchValue(), second);  // two sounding steps, two draws
}

// Standing on a bar start: each sample randomises, restarts and begins step 2.
TEST_F(Sequencer, RandomisationRepeatsAtEverySampleOfABarStart)
{
    host.setParameter(kRandomPattern, 1.0f);
    host.setParameter(kRandomKeys, 1.0f);
    host.setTransport(4.0, 4.0);
    RandomSource replica;
    float pitch = 0.0f;
    std::uint32_t pattern = 0;
    std::uint32_t keys = 0;
    for (int block = 0; block < 200; ++block) {
        frames(64);
        for (int i = 0; i < 64; ++i) {
            pattern = randomPatternBits(replica);
            keys = randomKeyBits(replica);
            KeyFlags flags;
            for (std::int32_t k = 0; k < kKeyCount; ++k)
                flags[k] = static_cast<std::int32_t>((keys >> k) & 1u);
            if ((pattern & 0x0002u) != 0)
                pitch = drawPitch(replica, flags, pitch);
        }
        for (std::int32_t k = 0; k < kStepCount; ++k)
            ASSERT_EQ(host.parameter(kFirstStep + k), static_cast<float>((pattern >> k) & 1u)) << block;
        for (std::int32_t k = 0; k < kKeyCount; ++k)
            ASSERT_EQ(host.parameter(kFirstKey + k), static_cast<float>((keys >> k) & 1u)) << block;
        ASSERT_EQ(effect().patternMask(), pattern) << block;
        ASSERT_EQ(effect().keyMask(), keys) << block;
        ASSERT_EQ(effect().pitchValue(), pitch) << block;
        ASSERT_EQ(effect().gate(), (pattern & 0x0002u) != 0 ? 1.0f : 0.0f) << block;
    }
}

TEST_F(Sequencer, ModeSwitchesCountOnlyAboveOneHalf)
{
    host.setParameter(kRandomPattern, 0.5f);
    host.setParameter(kRandomKeys, 0.5f);
    host.setTransport(4.0, 4.0);
    frames(640);
    for (std::int32_t k = 0; k < kStepCount; ++k)
        EXPECT_EQ(host.parameter(kFirstStep + k), (k % 4 == 0) ? 1.0f : 0.0f) << k;
    EXPECT_EQ(effect().keyMask(), 0x089u);
    // Just above one half the pattern is randomised; the keys, at 0.5, are not.
    host.setParameter(kRandomPattern, 0.51f);
    RandomSource replica;
    frames(1);
    const std::uint32_t pattern = randomPatternBits(replica);
    EXPECT_EQ(effect().patternMask(), pattern);
    EXPECT_EQ(effect().keyMask(), 0x089u);
}

TEST_F(Sequencer, MidiAllWithoutKeysRestartsTheFadeAtEveryStep)
{
    setKeys(0);
    host.setParameter(kMidiPlaysAll, 1.0f);
    setPattern(0xFFFF);
    frames(1);
    EXPECT_EQ(effect().gate(), 0.0f);
    EXPECT_EQ(effect().fadeLevel(), 1.0f - 1.0f / 1024.0f);
    EXPECT_FALSE(effect().stepSounding());
    frames(2000);
    EXPECT_EQ(effect().fadeLevel(), 0.0f);
    nextStep();
    EXPECT_EQ(effect().gate(), 0.0f);
    EXPECT_EQ(effect().fadeLevel(), 1.0f - 1.0f / 1024.0f);
}

TEST_F(Sequencer, MidiAllWithAKeyMakesEveryStepSound)
{
    setPattern(0);
    host.setParameter(kMidiPlaysAll, 1.0f);
    const auto starts = stepStarts(3 * 5292);
    EXPECT_EQ(starts.size(), 3u);
    EXPECT_EQ(effect().gate(), 1.0f);
    EXPECT_TRUE(effect().stepSounding());
}

TEST_F(Sequencer, AMutedStepAfterASoundingOneArmsTheFade)
{
    setPattern(0x0002);
    frames(1);
    EXPECT_EQ(effect().gate(), 1.0f);
    EXPECT_TRUE(effect().stepSounding());
    const auto starts = stepStarts(5400);
    ASSERT_EQ(starts.size(), 1u);
    const std::int64_t since = 5400 - starts[0];  // samples of the fade already run
    EXPECT_EQ(effect().gate(), 0.0f);
    EXPECT_FALSE(effect().stepSounding());
    EXPECT_EQ(effect().fadeLevel(), 1.0f - static_cast<float>(since) / 1024.0f);
    // A second muted step does not re-arm it.
    stepStarts(5292);
    EXPECT_EQ(effect().fadeLevel(), 0.0f);
}

TEST_F(Sequencer, AResumeAtANewRateRebuildsClockAndLine)
{
    setPattern(0xFFFF);
    setKeys(0x800);  // B only: the first draw (16838) takes it in the upper register
    frames(100);
    const float pitch = effect().pitchValue();
    ASSERT_EQ(semitoneIndexOf(pitch), 22);
    host.setSampleRate(48000.0f);
    EXPECT_EQ(effect().engineSampleRate(), kRate);  // taken up at the next resume
    host.resume();
    EXPECT_EQ(effect().engineSampleRate(), 48000.0f);
    EXPECT_EQ(effect().clock().sampleRate(), 48000.0f);
    EXPECT_TRUE(effect().clock().restartPending());
    EXPECT_EQ(effect().delayLine().size(), 184u);
    EXPECT_EQ(effect().pitchValue(), pitch);
    // The new clock begins a step at once, which draws B again (in either register).
    frames(1);
    const float hertz = NoteFrequencyTable::hertz[60 + semitoneIndexOf(effect().pitchValue())];
    EXPECT_EQ(effect().delayLine().currentFrequency(), hertz);
    EXPECT_EQ(effect().delayLine().period(), 48000.0f / hertz);
    // A resume at the same rate keeps everything.
    const PitchedDelayLine* line = &effect().delayLine();
    host.resume();
    EXPECT_EQ(&effect().delayLine(), line);
}

struct RateCase {
    float hostRate;
    float engineRate;
};

void PrintTo(const RateCase& c, std::ostream* os)
{
    *os << c.hostRate << " Hz";
}

class EngineRate : public Sequencer, public ::testing::WithParamInterface<RateCase> {};

TEST_P(EngineRate, UnusableRatesFallBackTo44100)
{
    host.setSampleRate(GetParam().hostRate);
    host.resume();
    EXPECT_EQ(effect().engineSampleRate(), GetParam().engineRate);
    EXPECT_EQ(effect().delayLine().size(), PitchedDelayLine::lengthFor(GetParam().engineRate));
    const StereoBuffer out = host.processConstant(3000, 0.5f, 0.5f);
    for (float v : out.left)
        ASSERT_TRUE(std::isfinite(v));
}

INSTANTIATE_TEST_SUITE_P(
    Rates, EngineRate,
    ::testing::Values(RateCase{48000.0f, 48000.0f}, RateCase{11025.0f, 44100.0f}, RateCase{11025.5f, 11025.5f},
                      RateCase{8000.0f, 44100.0f}, RateCase{0.0f, 44100.0f}, RateCase{-96000.0f, 44100.0f},
                      RateCase{1536000.0f, 1536000.0f}, RateCase{1e9f, 44100.0f},
                      RateCase{std::numeric_limits<float>::infinity(), 44100.0f},
                      RateCase{std::numeric_limits<float>::quiet_NaN(), 44100.0f}));

}  // namespace
