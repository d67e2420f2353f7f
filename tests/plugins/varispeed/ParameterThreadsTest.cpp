// A host's GUI thread setting parameters and reading their texts while its audio thread
// processes and takes MIDI control: each parameter crosses threads as one 32-bit store
// and load. Under the thread sanitizer this shows that nothing else is shared
// unsynchronised.
#include "TestHost.h"

#include "host/EffectOpcodes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

TEST(WibboThreads, GuiThreadWhileProcessing)
{
    TestHost host("WIBBO");
    ASSERT_NE(host.startAndResume(44100.0f, 128), nullptr) << host.loadError();

    std::atomic<bool> done{false};
    std::thread gui([&] {
        for (int round = 0; round < 400; ++round) {
            const float value = static_cast<float>(round % 11) / 10.0f;
            for (std::int32_t index = 0; index < 6; ++index) {
                host.setParameter(index, value);
                host.parameter(index);
                host.parameterDisplay(index);
            }
            host.programName();
        }
        done.store(true);
    });
    bool finite = true;
    int blocks = 0;
    while (!done.load() || blocks < 50) {
        host.sendEvents({midi::controlChange(105, blocks % 128), midi::controlChange(102, (blocks * 7) % 128)});
        const StereoBuffer out = host.processConstant(128, 0.5f, -0.5f);
        for (float v : out.left)
            finite = finite && std::isfinite(v);
        ++blocks;
    }
    gui.join();
    EXPECT_TRUE(finite);
}

}  // namespace
