// A host's GUI thread setting parameters and reading their texts while its audio thread
// processes: each parameter crosses threads as one 32-bit store and load. Under the
// thread sanitizer this shows that no other state is shared unsynchronised.
#include "TestHost.h"

#include "host/EffectOpcodes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

class ParameterThreads : public ::testing::TestWithParam<const char*> {};

TEST_P(ParameterThreads, GuiThreadWhileProcessing)
{
    TestHost host(GetParam());
    ASSERT_NE(host.startAndResume(44100.0f, 128), nullptr) << host.loadError();
    host.setTransport(4.02, 4.0);
    host.setTempo(133.0);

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
        const StereoBuffer out = host.processConstant(128, 0.5f, -0.5f);
        for (float v : out.left)
            finite = finite && std::isfinite(v);
        ++blocks;
    }
    gui.join();
    EXPECT_TRUE(finite);
}

INSTANTIATE_TEST_SUITE_P(Libraries, ParameterThreads, ::testing::Values("VORTREM", "VORPAN"));

}  // namespace
