// Finite input gives finite output in every plug-in, up to the edge of the float range:
// a gain that rounds a step above 1, or an interpolation between two entries of opposite
// sign, must not carry the largest floats past it (found by the fuzzer).
#include "TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float kLargest = std::numeric_limits<float>::max();
constexpr std::size_t kSecond = 44100;

struct ExtremeCase {
    const char* name;
    const char* library;
    // Settings under which the largest inputs once came out as infinity or NaN.
    std::vector<std::pair<std::int32_t, float>> settings;
};

void PrintTo(const ExtremeCase& c, std::ostream* os)
{
    *os << c.name;
}

const ExtremeCase kCases[] = {
    {"vorTrem", "VORTREM", {}},  // the 15 Hz sine at full depth peaks a rounding step above 1
    {"vorPan", "VORPAN", {}},
    {"KZM", "KZM", {}},
    {"WibboForwards", "WIBBO", {{5, 1.0f}}},  // interpolation on
    // Backwards the interpolation reaches 1.5 times the difference of two entries.
    {"WibboBackwards", "WIBBO", {{5, 1.0f}, {2, 0.0f}}},
};

class ExtremeInput : public ::testing::TestWithParam<ExtremeCase> {
protected:
    void SetUp() override
    {
        ASSERT_NE(host.startAndResume(44100.0f, 512), nullptr) << host.loadError();
        for (const auto& [index, value] : GetParam().settings)
            host.setParameter(index, value);
    }
    // A second of the largest floats, each frame's sign the opposite of the last one's.
    static StereoBuffer alternatingEdge()
    {
        const auto edge = [](std::size_t i) { return i % 2 == 0 ? kLargest : -kLargest; };
        return StereoBuffer::generate(kSecond, edge, edge);
    }
    static void expectFinite(const StereoBuffer& out, const char* call)
    {
        for (std::size_t i = 0; i < out.frames(); ++i) {
            ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i]))
                << call << ", frame " << i << ": " << out.left[i] << ", " << out.right[i];
        }
    }

    TestHost host{GetParam().library};
};

TEST_P(ExtremeInput, TheLargestFloatsComeOutFinite)
{
    expectFinite(host.process(alternatingEdge()), "processReplacing");
    expectFinite(host.processAdding(alternatingEdge(), StereoBuffer(kSecond)), "process");
}

INSTANTIATE_TEST_SUITE_P(Plugins, ExtremeInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ExtremeCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
