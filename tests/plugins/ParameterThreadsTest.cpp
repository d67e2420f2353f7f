// A host's GUI thread setting parameters and reading them and their texts back while
// its audio thread processes and takes MIDI, for each of the four plug-ins. Each
// parameter crosses threads as one 32-bit store and load: every value read, on either
// thread, is one that some thread wrote, never a mixture. Built into a program of its
// own so that the thread sanitizer can run it alone, where it shows that nothing else
// is shared unsynchronised.
#include "TestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the GUI thread writes. The plug-ins' own writes stay within the same values:
// controllers are sent at 0 and 127 (0 and 1), randomised steps and keys are 0 or 1,
// and a key toggled by a note becomes 1 minus what it was.
constexpr float kWritten[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

struct ThreadCase {
    const char* library;
    std::int32_t parameters;
    std::vector<std::int32_t> switchedOn;  // set to 1 first and left alone by the GUI thread
    EventList (*events)(int block);  // sent before each block
    bool onABarStart;  // the transport stands on a bar start: restarts at every block
};

void PrintTo(const ThreadCase& c, std::ostream* os)
{
    *os << c.library;
}

// Controllers: depth and level of the tremolo and the auto-pan.
EventList modulationEvents(int block)
{
    return {midi::controlChange(8, block % 2 * 127), midi::controlChange(7, (block + 1) % 2 * 127)};
}

// Notes that toggle or set keys, and the level controller.
EventList stepDelayEvents(int block)
{
    return {midi::noteOn(60 + block % 12, 100), midi::controlChange(7, block % 2 * 127), midi::noteOff(61)};
}

// Controllers: depth and the coarse frequency.
EventList varispeedEvents(int block)
{
    return {midi::controlChange(105, block % 2 * 127), midi::controlChange(102, (block / 2) % 2 * 127)};
}

class ParameterThreads : public ::testing::TestWithParam<ThreadCase> {};

TEST_P(ParameterThreads, GuiThreadWhileProcessing)
{
    const ThreadCase& c = GetParam();
    TestHost host(c.library);
    ASSERT_NE(host.startAndResume(44100.0f, 128), nullptr) << host.loadError();
    if (c.onABarStart) {
        host.setTransport(4.02, 4.0);
        host.setTempo(133.0);
    }
    for (std::int32_t index : c.switchedOn)
        host.setParameter(index, 1.0f);
    std::vector<float> initial;
    for (std::int32_t index = 0; index < c.parameters; ++index)
        initial.push_back(host.parameter(index));
    const auto wasWritten = [&](std::int32_t index, float value) {
        for (float v : kWritten) {
            if (value == v)
                return true;
        }
        return value == initial[static_cast<std::size_t>(index)];
    };
    const auto leftAlone = [&](std::int32_t index) {
        for (std::int32_t on : c.switchedOn) {
            if (index == on)
                return true;
        }
        return false;
    };

    std::atomic<bool> done{false};
    int guiStrays = 0;
    std::thread gui([&] {
        for (int round = 0; round < 200; ++round) {
            const float value = kWritten[round % 5];
            for (std::int32_t index = 0; index < c.parameters; ++index) {
                if (leftAlone(index))
                    continue;
                host.setParameter(index, value);
                if (!wasWritten(index, host.parameter(index)))
                    ++guiStrays;
                host.parameterDisplay(index);
                host.parameterName(index);
            }
            host.programName();
        }
        done.store(true);
    });
    int audioStrays = 0;
    bool finite = true;
    int blocks = 0;
    while (!done.load() || blocks < 50) {
        EventList events = c.events(blocks);
        host.sendEvents(events);
        const StereoBuffer out = host.processConstant(128, 0.5f, -0.5f);
        for (float v : out.left)
            finite = finite && std::isfinite(v);
        for (std::int32_t index = 0; index < c.parameters; ++index) {
            if (!wasWritten(index, host.parameter(index)))
                ++audioStrays;
        }
        ++blocks;
    }
    gui.join();
    EXPECT_TRUE(finite);
    EXPECT_EQ(guiStrays, 0) << "values read on the GUI thread that no thread wrote";
    EXPECT_EQ(audioStrays, 0) << "values read on the audio thread that no thread wrote";
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, ParameterThreads,
    ::testing::Values(ThreadCase{"VORTREM", 6, {}, modulationEvents, true},
                      ThreadCase{"VORPAN", 6, {}, modulationEvents, true},
                      // Randomised pattern and keys: new ones at every sample of the bar start.
                      ThreadCase{"KZM", 34, {30, 31}, stepDelayEvents, true},
                      ThreadCase{"WIBBO", 6, {}, varispeedEvents, false}),
    [](const ::testing::TestParamInfo<ThreadCase>& info) { return std::string(info.param.library); });

}  // namespace
