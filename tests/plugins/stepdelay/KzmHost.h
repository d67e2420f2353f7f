// The KZM library loaded as a host loads it, with the pattern and the keys set through
// its parameters as bit masks (bit k: step k + 1; bit i: key i, C = 0 to B = 11).
#pragma once

#include "StepDelayParameters.h"
#include "TestHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

constexpr float kHostRate = 44100.0f;

// Keys C, D sharp and G; steps 1, 5, 9 and 13: the defaults.
constexpr std::uint32_t kDefaultKeys = 0x089;
constexpr std::uint32_t kDefaultPattern = 0x1111;

inline void setPattern(TestHost& host, std::uint32_t bits)
{
    for (std::int32_t k = 0; k < kStepCount; ++k)
        host.setParameter(kFirstStep + k, static_cast<float>((bits >> k) & 1u));
}

inline void setKeys(TestHost& host, std::uint32_t bits)
{
    for (std::int32_t i = 0; i < kKeyCount; ++i)
        host.setParameter(kFirstKey + i, static_cast<float>((bits >> i) & 1u));
}

// Silence on both inputs but for impulses of the given height on the left one.
inline StereoBuffer impulses(std::size_t frames, std::initializer_list<std::size_t> at, float height)
{
    StereoBuffer buffer(frames);
    for (std::size_t frame : at)
        buffer.left[frame] = height;
    return buffer;
}

class KzmHost : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(host.startAndResume(kHostRate, 100), nullptr) << host.loadError(); }

    void setPattern(std::uint32_t bits) { ::setPattern(host, bits); }
    void setKeys(std::uint32_t bits) { ::setKeys(host, bits); }

    TestHost host{"KZM"};
};
