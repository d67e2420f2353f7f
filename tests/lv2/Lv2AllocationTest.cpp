// No LV2 plug-in allocates, releases memory or takes a lock in its run: with control
// inputs moving every run, MIDI and a time position in every run (the first one telling
// the tempo after activation), in the heaviest settings of each effect.
#include "CountingAllocator.h"
#include "Lv2TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kRate = 44100.0;
constexpr std::uint32_t kBlock = 512;

struct Configuration {
    const char* name;
    const char* bundle;
    std::vector<std::pair<std::uint32_t, float>> settings;
    std::vector<std::vector<std::uint8_t>> midi;  // sent in every run
    std::uint32_t moving;                         // a control input moved every run
};

void PrintTo(const Configuration& c, std::ostream* os)
{
    *os << c.bundle << " " << c.name;
}

const std::vector<std::vector<std::uint8_t>> kModulationMidi{{0xB0, 1, 40}, {0xE0, 0, 64}, {0xC0, 1}, {0xC0, 0}};

const Configuration kConfigurations[] = {
    {"sineSynced", "vortrem", {{1, 0.1f}, {2, 1.0f}, {3, 1.0f}}, kModulationMidi, 4},
    {"niceSawSynced", "vortrem", {{1, 0.4f}, {2, 1.0f}, {3, 1.0f}}, kModulationMidi, 0},
    {"niceSquareSynced", "vorpan", {{1, 0.75f}, {2, 1.0f}, {3, 1.0f}}, kModulationMidi, 4},
    {"sampleAndHold", "vorpan", {{1, 0.9f}}, kModulationMidi, 1},
    {"randomPlayedAll", "kzm", {{30, 1.0f}, {31, 1.0f}, {33, 1.0f}}, {{0x90, 60, 100}, {0x80, 60, 0}, {0xB0, 7, 90}}, 1},
    {"randomPitchToggled", "kzm", {{30, 1.0f}, {32, 1.0f}}, {{0x90, 61, 100}, {0x90, 61, 0}}, 14},
    {"recursiveBackwards", "wibbo", {{0, 0.3f}, {2, 0.0f}, {5, 1.0f}}, {{0xB0, 105, 127}, {0xB0, 103, 70}}, 1},
    {"foldedInterpolated", "wibbo", {{5, 1.0f}}, {{0xB0, 1, 100}, {0xE0, 0, 64}}, 0},
};

class Lv2Allocations : public ::testing::TestWithParam<Configuration> {};

TEST_P(Lv2Allocations, NoneInRun)
{
    const Configuration& c = GetParam();
    Lv2TestHost host(LV2_BUNDLES, c.bundle, kRate, kBlock);
    ASSERT_TRUE(host.ok());
    for (const auto& [index, value] : c.settings)
        host.setControl(index, value);
    std::vector<float> left(kBlock), right(kBlock), outLeft(kBlock), outRight(kBlock);
    for (std::uint32_t i = 0; i < kBlock; ++i) {
        left[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
        right[i] = 0.25f * std::cos(0.03f * static_cast<float>(i));
    }
    host.activate();
    if (std::string(c.bundle).rfind("vor", 0) == 0) {
        // The modulation effects make a fresh oscillator at activation: proof that the
        // count sees into the plug-in's library.
        host.deactivate();
        allocations::startCounting();
        host.activate();
        ASSERT_GT(allocations::stopCounting().allocations, 0);
    }
    allocations::Counts total;
    // Three seconds: past bar starts at 120 bpm and through every step.
    const int runs = static_cast<int>(3.0 * kRate) / static_cast<int>(kBlock);
    for (int run = 0; run < runs; ++run) {
        Lv2TimePosition position;
        position.frame = static_cast<double>(run) * kBlock;
        position.speed = 1.0;
        position.beatsPerMinute = 120.0;
        position.beatsPerBar = 4.0;
        position.beatUnit = 4.0;
        position.beat = static_cast<double>(run) * kBlock / kRate * 2.0;
        host.queuePosition(run % 2 ? 100 : 0, position);
        for (std::size_t m = 0; m < c.midi.size(); ++m)
            host.queueMidi(static_cast<std::uint32_t>(m * 50), c.midi[m]);
        host.setControl(c.moving, run % 2 ? 0.2f : 0.8f);
        host.writeEvents();
        allocations::startCounting();
        host.runWritten(left.data(), right.data(), outLeft.data(), outRight.data(), kBlock);
        const allocations::Counts counts = allocations::stopCounting();
        total.allocations += counts.allocations;
        total.locks += counts.locks;
    }
    EXPECT_EQ(total.allocations, 0);
    EXPECT_EQ(total.locks, 0);
}

INSTANTIATE_TEST_SUITE_P(Configurations, Lv2Allocations, ::testing::ValuesIn(kConfigurations),
                         [](const ::testing::TestParamInfo<Configuration>& info) {
                             return std::string(info.param.bundle) + "_" + info.param.name;
                         });

}  // namespace
