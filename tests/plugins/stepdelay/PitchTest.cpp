// The pitch value's encoding, the note tables and the draw of a step's note, the draw
// checked against a scripted random source.
#include "NoteFrequencyTable.h"
#include "NoteKeyTable.h"
#include "PitchDraw.h"
#include "PitchValue.h"
#include "StepRandomisation.h"

#include "dsp/RandomSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <initializer_list>

namespace {

// Answers the values it was given, in order.
class ScriptedSource {
public:
    ScriptedSource(std::initializer_list<std::int32_t> values) : values_(values) {}
    std::int32_t next()
    {
        const std::int32_t value = values_.front();
        values_.pop_front();
        return value;
    }
    std::size_t left() const { return values_.size(); }

private:
    std::deque<std::int32_t> values_;
};

using KeyFlags = std::int32_t[kKeyCount];

TEST(PitchValue, EveryIndexOfBothRegistersDecodesExactly)
{
    for (std::int32_t k = 0; k < 12; ++k) {
        EXPECT_EQ(semitoneIndexOf(pitchValueFor(k, false)), k) << "lower register, key " << k;
        EXPECT_EQ(semitoneIndexOf(pitchValueFor(k, true)), k + 11) << "upper register, key " << k;
        // The value as the draw writes it: k / 23, plus 0.5, in 32-bit floats.
        const float lower = static_cast<float>(k) / 23.0f;
        EXPECT_EQ(lower, pitchValueFor(k, false));
        EXPECT_EQ(lower + 0.5f, pitchValueFor(k, true));
    }
}

TEST(PitchValue, TheNaiveTruncationWouldMissSomeIndexes)
{
    // Why the decoding needs its tolerance: 23 x (k / 23) falls just short of k for some
    // k in 32-bit floats. The decoding still gives k for every one of them.
    int shortOnes = 0;
    for (std::int32_t k = 0; k < 12; ++k) {
        for (bool upper : {false, true}) {
            const float v = pitchValueFor(k, upper);
            const std::int32_t expected = upper ? k + 11 : k;
            if (static_cast<std::int32_t>(23.0f * v) != expected)
                ++shortOnes;
            EXPECT_EQ(semitoneIndexOf(v), expected);
        }
    }
    EXPECT_GT(shortOnes, 0);
}

TEST(PitchValue, ExamplesAndAnythingElseStaysInRange)
{
    EXPECT_EQ(semitoneIndexOf(0.0f), 0);
    EXPECT_EQ(semitoneIndexOf(3.0f / 23.0f), 3);
    EXPECT_EQ(semitoneIndexOf(6.0f / 23.0f), 6);
    EXPECT_EQ(semitoneIndexOf(9.0f / 23.0f), 9);
    EXPECT_EQ(semitoneIndexOf(0.0f / 23.0f + 0.5f), 11);
    for (float odd : {-1.0f, -1e30f, 1.0f, 5.0f, 1e30f, std::nanf(""), INFINITY, -INFINITY}) {
        const std::int32_t k = semitoneIndexOf(odd);
        EXPECT_GE(k, 0) << odd;
        EXPECT_LE(k, 22) << odd;
    }
}

TEST(NoteFrequencyTable, EqualTemperedFromA440)
{
    EXPECT_EQ(NoteFrequencyTable::hertz[69], 440.0f);
    EXPECT_EQ(NoteFrequencyTable::hertz[60], 261.62558f);
    EXPECT_EQ(NoteFrequencyTable::hertz[57], 220.0f);
    EXPECT_EQ(NoteFrequencyTable::hertz[81], 880.0f);
    for (std::int32_t n = 0; n < NoteFrequencyTable::kNoteCount; ++n) {
        const double exact = 440.0 * std::pow(2.0, (n - 69) / 12.0);
        // Correctly rounded: within half a unit in the last place of the float.
        const float entry = NoteFrequencyTable::hertz[n];
        const double ulp = std::nextafter(entry, INFINITY) - entry;
        EXPECT_LE(std::fabs(entry - exact), 0.5 * ulp * 1.0000001) << "note " << n;
    }
}

TEST(NoteKeyTable, NoteModuloTwelve)
{
    for (std::int32_t n = 0; n < NoteKeyTable::kNoteCount; ++n)
        EXPECT_EQ(kNoteKeys.key[n], n % 12) << "note " << n;
    EXPECT_EQ(kNoteKeys.key[12], 0);
    EXPECT_EQ(kNoteKeys.key[61], 1);
    EXPECT_EQ(kNoteKeys.key[64], 4);
    EXPECT_EQ(kNoteKeys.key[127], 7);
}

struct DrawCase {
    std::int32_t r;
    float before;
    float after;
};

// The threshold t = integer part of 11 x steps up at r = 2979, 5958, 8937, 11916, 14895,
// 17873, 20852, 23831, 26810, 29789 and 32767; x passes 0.5 between 16383 and 16384.
TEST(PitchDraw, DefaultKeysFollowTheThreshold)
{
    const KeyFlags keys = {1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0};  // C, D sharp, G
    const float dSharp = 3.0f / 23.0f;
    const float gLow = 7.0f / 23.0f;
    const float gHigh = 7.0f / 23.0f + 0.5f;
    const float previous = 0.25f;  // any earlier value, kept when nothing is drawn
    const DrawCase cases[] = {
        {0, previous, dSharp},        // t = 0
        {2978, previous, dSharp},     // t = 0
        {2979, previous, dSharp},     // t = 1
        {8936, previous, dSharp},     // t = 2
        {8937, previous, gLow},       // t = 3
        {16383, previous, gLow},      // t = 5, x just below 0.5
        {16384, previous, gHigh},     // t = 5, x just above 0.5: the upper register
        {20851, previous, gHigh},     // t = 6
        {20852, previous, previous},  // t = 7: no enabled key above it
        {32766, previous, previous},  // t = 10
    };
    for (const DrawCase& c : cases) {
        ScriptedSource source{c.r};
        EXPECT_EQ(drawPitch(source, keys, c.before), c.after) << "r = " << c.r;
        EXPECT_EQ(source.left(), 0u);
    }
}

TEST(PitchDraw, UpperRegisterBeginsAboveOneHalf)
{
    const KeyFlags onlyB = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    for (std::int32_t r : {0, 100, 16383}) {
        ScriptedSource source{r};
        const float drawn = drawPitch(source, onlyB, 0.0f);
        EXPECT_EQ(drawn, 11.0f / 23.0f) << r;
        EXPECT_EQ(semitoneIndexOf(drawn), 11) << r;
    }
    for (std::int32_t r : {16384, 30000, 32766}) {
        ScriptedSource source{r};
        const float drawn = drawPitch(source, onlyB, 0.0f);
        EXPECT_EQ(drawn, 11.0f / 23.0f + 0.5f) << r;
        EXPECT_EQ(semitoneIndexOf(drawn), 22) << r;
    }
}

TEST(PitchDraw, TheTopDrawRoundsToOneAndFindsNoKey)
{
    // 32767 x 0.000030518509 rounds to exactly 1.0 in 32-bit floats: t is 11, and no key
    // lies above it, so the previous note rings on.
    const KeyFlags all = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    ScriptedSource source{32767};
    EXPECT_EQ(drawPitch(source, all, 0.125f), 0.125f);
    ScriptedSource below{32766};
    EXPECT_EQ(drawPitch(below, all, 0.125f), 11.0f / 23.0f + 0.5f);
}

TEST(PitchDraw, KeyCIsNeverDrawn)
{
    const KeyFlags onlyC = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    RandomSource random;
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(drawPitch(random, onlyC, 0.0f), 0.0f);
}

TEST(PitchDraw, OnlyFlagsOfExactlyOneCount)
{
    // Latched flags are integer parts; a 2 (never produced from 0..1) is not a key.
    const KeyFlags odd = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    ScriptedSource source{0};
    EXPECT_EQ(drawPitch(source, odd, 0.0f), 11.0f / 23.0f);
}

TEST(PitchDraw, EveryDrawLandsInItsRegister)
{
    // Lower register: indexes 1 to 11; upper: 17 to 22 (keys F sharp to B).
    const KeyFlags all = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (std::int32_t r = 0; r <= 32766; ++r) {
        ScriptedSource source{r};
        const std::int32_t k = semitoneIndexOf(drawPitch(source, all, 0.0f));
        const float x = static_cast<float>(r) * kDrawScale;
        if (x > 0.5f) {
            ASSERT_GE(k, 17) << r;
            ASSERT_LE(k, 22) << r;
        } else {
            ASSERT_GE(k, 1) << r;
            ASSERT_LE(k, 11) << r;
        }
    }
}

TEST(StepRandomisation, PatternTakesFifteenBitsAndOneMore)
{
    ScriptedSource source{0x7FFF, 1};
    EXPECT_EQ(randomPatternBits(source), 0xFFFFu);
    ScriptedSource low{0x1234, 0x7FFE};
    EXPECT_EQ(randomPatternBits(low), 0x1234u);
    ScriptedSource high{0, 0x0001};
    EXPECT_EQ(randomPatternBits(high), 0x8000u);
}

TEST(StepRandomisation, KeysTakeTheLowTwelveBitsOfOneDraw)
{
    ScriptedSource source{0x7ABC};
    EXPECT_EQ(randomKeyBits(source), 0xABCu);
    EXPECT_EQ(source.left(), 0u);
}

TEST(StepRandomisation, EveryPatternCanComeOut)
{
    // All 16 steps on, and every step on about half the time.
    RandomSource random;
    int counts[16] = {};
    bool allOn = false;
    const int draws = 200000;
    for (int i = 0; i < draws; ++i) {
        const std::uint32_t bits = randomPatternBits(random);
        allOn = allOn || bits == 0xFFFFu;
        for (int k = 0; k < 16; ++k)
            counts[k] += (bits >> k) & 1u;
    }
    EXPECT_TRUE(allOn);
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(counts[k], draws / 2, draws / 50) << "step " << k + 1;
}

}  // namespace
