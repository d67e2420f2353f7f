// What only the effect object itself shows: the rate it keeps from construction and the
// frame it passes samples through, also when called without the record's guards.
#include "VarispeedEffect.h"

#include "host/EffectOpcodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The effect keeps 44100 as its nominal rate from construction. A later effSetSampleRate of 96000,
// followed by switching it on, changes only currentSampleRate.
TEST(VarispeedEffect, KeepsTheRateOfConstruction)
{
    VarispeedEffect effect(nullptr);
    EXPECT_EQ(effect.nominalRate(), 44100);
    effect.dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f);
    effect.dispatch(effMainsChanged, 0, 1, nullptr, 0.0f);
    EXPECT_EQ(effect.currentSampleRate(), 96000.0f);
    EXPECT_EQ(effect.nominalRate(), 44100);
}

// With depth at 0 the samples pass straight through the frame. Both output channels end at the
// left input's 0.75, not the right input's -0.25. The frame is back at zero after each block,
// whichever process call ran.
TEST(VarispeedEffect, TheFrameIsClearedAfterEveryBlock)
{
    VarispeedEffect effect(nullptr);
    effect.setParameterValue(kDepth, 0.0f);
    // Outputs start at 9.0, so the overwriting call shows by replacing it. The adding call then
    // shows by doubling 0.75 to 1.5.
    std::vector<float> inLeft(32, 0.75f), inRight(32, -0.25f), outLeft(32, 9.0f), outRight(32, 9.0f);
    float* inputs[2] = {inLeft.data(), inRight.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};

    effect.processOverwriting(inputs, outputs, 32);
    EXPECT_EQ(effect.frame().left, 0.0f);
    EXPECT_EQ(effect.frame().right, 0.0f);
    EXPECT_EQ(outLeft[31], 0.75f);
    EXPECT_EQ(outRight[31], 0.75f);

    effect.processAdding(inputs, outputs, 32);
    EXPECT_EQ(effect.frame().left, 0.0f);
    EXPECT_EQ(effect.frame().right, 0.0f);
    EXPECT_EQ(outLeft[0], 1.5f);
    EXPECT_EQ(outRight[0], 1.5f);
}

// A count of zero or below leaves before any buffer is used. Null input and output arrays go
// untouched, and the outputs keep their 3.0 and 4.0.
TEST(VarispeedEffect, NoFramesTouchNothingEvenWithoutBuffers)
{
    VarispeedEffect effect(nullptr);
    std::vector<float> outLeft(8, 3.0f), outRight(8, 4.0f);
    float* outputs[2] = {outLeft.data(), outRight.data()};
    for (std::int32_t count : {0, -1, -100000}) {
        effect.processOverwriting(nullptr, outputs, count);
        effect.processAdding(nullptr, outputs, count);
        effect.processOverwriting(nullptr, nullptr, count);
        EXPECT_EQ(effect.frame().left, 0.0f);
        EXPECT_EQ(effect.frame().right, 0.0f);
    }
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(outLeft[i], 3.0f);
        EXPECT_EQ(outRight[i], 4.0f);
    }
}

// Only indices 0..5 exist. Negative, 6 and very large indices store nothing and read back 0. Level
// and interpolation keep their defaults of 1 and 0.
TEST(VarispeedEffect, ParametersOutsideTheTableAreIgnored)
{
    VarispeedEffect effect(nullptr);
    for (std::int32_t index : {-1, 6, 1 << 30}) {
        effect.setParameterValue(index, 0.3f);
        EXPECT_EQ(effect.parameterValue(index), 0.0f);
    }
    EXPECT_EQ(effect.parameterValue(kLevel), 1.0f);
    EXPECT_EQ(effect.parameterValue(kInterpolation), 0.0f);
}

}  // namespace
