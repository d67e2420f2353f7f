// Every plug-in processes with flush-to-zero and denormals-are-zero set and rounding to
// nearest, whatever mode its caller runs in, and gives the caller its own mode back:
// denormal input comes out as exact zeros, and so do results too small for a normal
// float; a caller rounding another way gets the same samples to the bit.
#include "TestHost.h"

#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr unsigned kFlushToZero = 0x8000;
constexpr unsigned kDenormalsAreZero = 0x0040;
constexpr unsigned kDefaultMode = 0x1F80;        // every exception masked, round to nearest
constexpr unsigned kRoundTowardZero = 0x6000;
constexpr unsigned kRoundDown = 0x2000;
constexpr unsigned kRoundUp = 0x4000;
constexpr int kFrames = 256;

struct TransparentCase {
    const char* library;
    std::int32_t level;
    // Settings under which output = input x level (x 0.5 for the step delay).
    std::vector<std::pair<std::int32_t, float>> settings;
};

std::vector<std::pair<std::int32_t, float>> stepDelayClosed()
{
    std::vector<std::pair<std::int32_t, float>> settings{{1, 0.0f}};  // no feedback
    for (std::int32_t step = 14; step < 30; ++step)
        settings.emplace_back(step, 0.0f);  // no step opens the delay
    return settings;
}

void PrintTo(const TransparentCase& c, std::ostream* os)
{
    *os << c.library;
}

const TransparentCase kCases[] = {
    {"VORTREM", 5, {{4, 0.0f}}},  // depth 0
    {"VORPAN", 5, {{4, 0.0f}}},
    {"KZM", 0, stepDelayClosed()},
    {"WIBBO", 4, {{3, 0.0f}}},  // depth 0: the sample just written comes back
};

class DenormalMode : public ::testing::TestWithParam<TransparentCase> {
protected:
    void SetUp() override
    {
        ASSERT_NE(host.startAndResume(44100.0f, kFrames), nullptr) << host.loadError();
        for (const auto& [index, value] : GetParam().settings)
            host.setParameter(index, value);
    }
    // One call in the caller's mode; answers the mode the call left behind.
    unsigned callIn(unsigned mode, bool adding, float input, std::vector<float>& left, std::vector<float>& right)
    {
        std::vector<float> inLeft(kFrames, input);
        std::vector<float> inRight(kFrames, input);
        left.assign(kFrames, 0.0f);
        right.assign(kFrames, 0.0f);
        float* inputs[2] = {inLeft.data(), inRight.data()};
        float* outputs[2] = {left.data(), right.data()};
        AEffect* effect = host.effect();
        const unsigned saved = _mm_getcsr();
        _mm_setcsr(mode);
        if (adding)
            effect->process(effect, inputs, outputs, kFrames);
        else
            effect->processReplacing(effect, inputs, outputs, kFrames);
        const unsigned after = _mm_getcsr();
        _mm_setcsr(saved);
        return after;
    }
    static bool allZero(const std::vector<float>& samples)
    {
        for (float s : samples) {
            if (s != 0.0f)
                return false;
        }
        return true;
    }

    TestHost host{GetParam().library};
};

TEST_P(DenormalMode, DenormalInputComesOutAsZero)
{
    host.setParameter(GetParam().level, 1.0f);
    std::vector<float> left, right;
    for (bool adding : {false, true}) {
        EXPECT_EQ(callIn(kDefaultMode, adding, 1e-40f, left, right), kDefaultMode);
        EXPECT_TRUE(allZero(left)) << "adding " << adding;
        EXPECT_TRUE(allZero(right)) << "adding " << adding;
    }
}

TEST_P(DenormalMode, ResultsBelowTheNormalRangeFlushToZero)
{
    host.setParameter(GetParam().level, 1e-10f);
    std::vector<float> left, right;
    callIn(kDefaultMode, false, 1e-30f, left, right);
    EXPECT_TRUE(allZero(left));
    EXPECT_TRUE(allZero(right));
    // The same product outside processing is a denormal, not zero.
    volatile float input = 1e-30f;
    EXPECT_NE(input * 1e-10f * 0.5f, 0.0f);
}

TEST_P(DenormalMode, TheCallersModeComesBack)
{
    std::vector<float> left, right;
    for (unsigned mode : {kDefaultMode, kDefaultMode | kFlushToZero | kDenormalsAreZero,
                          kDefaultMode | kRoundTowardZero, kDefaultMode | kFlushToZero}) {
        for (bool adding : {false, true})
            EXPECT_EQ(callIn(mode, adding, 0.5f, left, right), mode) << std::hex << mode << " adding " << adding;
    }
}

INSTANTIATE_TEST_SUITE_P(Plugins, DenormalMode, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TransparentCase>& info) {
                             return std::string(info.param.library);
                         });

// The plug-ins at their defaults, where every sample goes through rounded arithmetic.
class RoundingMode : public ::testing::TestWithParam<const char*> {
protected:
    // Half a second of noise through a fresh instance, every call made in the mode.
    static StereoBuffer render(const char* library, unsigned mode)
    {
        TestHost host(library);
        EXPECT_NE(host.startAndResume(44100.0f, 512), nullptr) << host.loadError();
        std::uint32_t state = 1;
        const auto noise = [&state](std::size_t) {
            state = state * 1664525u + 1013904223u;
            return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
        };
        const StereoBuffer input = StereoBuffer::generate(22050, noise, noise);
        const unsigned saved = _mm_getcsr();
        _mm_setcsr(mode);
        StereoBuffer output = host.process(input);
        _mm_setcsr(saved);
        return output;
    }
};

TEST_P(RoundingMode, TheCallersRoundingDirectionDoesNotChangeTheOutput)
{
    const StereoBuffer reference = render(GetParam(), kDefaultMode);
    for (unsigned rounding : {kRoundTowardZero, kRoundDown, kRoundUp}) {
        const StereoBuffer output = render(GetParam(), kDefaultMode | rounding);
        for (const auto& [out, ref] : {std::pair{&output.left, &reference.left}, {&output.right, &reference.right}}) {
            const auto differ = std::mismatch(out->begin(), out->end(), ref->begin());
            EXPECT_TRUE(differ.first == out->end()) << "rounding " << std::hex << rounding << std::dec
                                                    << ": frame " << (differ.first - out->begin()) << " differs";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Plugins, RoundingMode, ::testing::Values("VORTREM", "VORPAN", "KZM", "WIBBO"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
