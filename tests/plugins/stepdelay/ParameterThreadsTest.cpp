// A host's GUI thread setting parameters and reading their texts while its audio thread
// processes, randomises at every sample of a bar start and takes MIDI: parameters cross
// threads as single 32-bit stores and loads. Under the thread sanitizer this shows that
// no other state is shared unsynchronised.
#include "TestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

TEST(StepDelayThreads, GuiThreadWhileProcessing)
{
    TestHost host("KZM");
    ASSERT_NE(host.startAndResume(44100.0f, 128), nullptr) << host.loadError();
    host.setTransport(4.02, 4.0);
    host.setTempo(133.0);
    host.setParameter(30, 1.0f);
    host.setParameter(31, 1.0f);

    std::atomic<bool> done{false};
    std::thread gui([&] {
        for (int round = 0; round < 200; ++round) {
            const float value = static_cast<float>(round % 11) / 10.0f;
            for (std::int32_t index = 0; index < 34; ++index) {
                if (index == 30 || index == 31)
                    continue;
                host.setParameter(index, value);
                host.parameter(index);
                host.parameterDisplay(index);
                host.parameterName(index);
            }
            host.programName();
        }
        done.store(true);
    });
    bool finite = true;
    int blocks = 0;
    while (!done.load() || blocks < 50) {
        host.sendEvents({midi::noteOn(60 + blocks % 12, 100), midi::controlChange(7, 100), midi::noteOff(61)});
        const StereoBuffer out = host.processConstant(128, 0.5f, -0.5f);
        for (float v : out.left)
            finite = finite && std::isfinite(v);
        ++blocks;
    }
    gui.join();
    EXPECT_TRUE(finite);
}

}  // namespace
