// The step-delay effect linked into the test and driven through its record by the test
// host, so that its engine and step state can be looked at between blocks.
#pragma once

#include "StepDelayEffect.h"
#include "TestHost.h"

#include "host/PluginEntry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

constexpr float kRate = 44100.0f;

class LinkedStepDelay : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(host.startAndResume(kRate, 64), nullptr); }

    StepDelayEffect& effect()
    {
        return *static_cast<StepDelayEffect*>(static_cast<EffectCore*>(host.effect()->object));
    }
    void frames(std::size_t count) { host.processConstant(count, 0.0f, 0.0f); }
    void setPattern(std::uint32_t bits)
    {
        for (std::int32_t k = 0; k < kStepCount; ++k)
            host.setParameter(kFirstStep + k, static_cast<float>((bits >> k) & 1u));
    }
    void setKeys(std::uint32_t bits)
    {
        for (std::int32_t i = 0; i < kKeyCount; ++i)
            host.setParameter(kFirstKey + i, static_cast<float>((bits >> i) & 1u));
    }
    // Processes single frames; the frames (counted from 0) in which a step began.
    std::vector<std::int64_t> stepStarts(std::int64_t count)
    {
        std::vector<std::int64_t> starts;
        for (std::int64_t i = 0; i < count; ++i) {
            if (stepBegins())
                starts.push_back(i);
        }
        return starts;
    }
    // Processes single frames up to and including the next one that begins a step.
    void nextStep()
    {
        for (int i = 0; i < 100000; ++i) {
            if (stepBegins())
                return;
        }
        FAIL() << "no step began";
    }
    bool stepBegins()
    {
        frames(1);
        if (++framesSinceClear_ == 1024) {
            host.clearCalls();  // the log would only grow
            framesSinceClear_ = 0;
        }
        return effect().clock().fired();
    }

    int framesSinceClear_ = 0;

    TestHost host{&pluginMain};
};
