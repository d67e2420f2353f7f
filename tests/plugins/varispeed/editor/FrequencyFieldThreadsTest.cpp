// The frequency field while another thread writes the frequency parameters, as host
// automation or MIDI does from the audio thread: the writer never touches the field,
// and after the last write one idle shows exactly the latest frequency.
#include "VarispeedEditorFixture.h"

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

using FrequencyFieldThreads = VarispeedEditorFixture;

TEST_F(FrequencyFieldThreads, TheFieldEndsWithTheLatestFrequency)
{
    open();
    constexpr int kWrites = 20000;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < kWrites; ++i) {
            effect->setParameterValue(kCoarseFrequency, static_cast<float>(i % 119) / 118.0f);
            effect->setParameterValue(kFineFrequency, static_cast<float>(i % 97) / 96.0f);
        }
        done.store(true);
    });
    while (!done.load())
        idle();
    writer.join();
    idle();

    // The editor's own scale: 118 Hz per unit of coarse, fine x 2 - 1.
    const float coarseHz = effect->parameterValue(kCoarseFrequency) * 118.0f;
    const float fineHz = effect->parameterValue(kFineFrequency) * 2.0f - 1.0f;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%1.2f", static_cast<double>(coarseHz + fineHz));
    EXPECT_EQ(fieldText(), expected);
    EXPECT_EQ(child<ControlBase>(kCoarseChild)->currentValue(), effect->parameterValue(kCoarseFrequency));
    EXPECT_EQ(child<ControlBase>(kFineChild)->currentValue(), effect->parameterValue(kFineFrequency));
}

}  // namespace
