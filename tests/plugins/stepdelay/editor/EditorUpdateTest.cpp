// Parameter changes the editor did not make (the host's, and the effect's own at a
// randomising bar start) reach its controls at the next idle, not before.
#include "KzmEditorFixture.h"

namespace {

using EditorUpdates = KzmEditorFixture;

TEST_F(EditorUpdates, HostChangesShowAtTheNextIdle)
{
    open();
    // Step 1 is on by default and step 2 off, so the two pixels give the on and off looks.
    const ViewPoint step1{22, 130};
    const ViewPoint step2{59, 130};
    const std::uint32_t offPixel = pixelAt(step2);
    ASSERT_NE(pixelAt(step1), offPixel);

    // Three host changes; until an idle the controls keep their old values and nothing is
    // repainted.
    host.setParameter(15, 1.0f);
    host.setParameter(kLevel, 0.1f);
    host.setParameter(kRandomKeys, 1.0f);
    EXPECT_EQ(editor().control(15)->currentValue(), 0.0f);
    EXPECT_EQ(pixelAt(step2), offPixel);

    idle();
    EXPECT_EQ(editor().control(15)->currentValue(), 1.0f);
    EXPECT_EQ(editor().control(kLevel)->currentValue(), 0.1f);
    EXPECT_EQ(editor().control(kRandomKeys)->currentValue(), 1.0f);
    // Now drawn on, like step 1.
    EXPECT_EQ(pixelAt(step2), pixelAt(step1));
    // The editor's view of a change is no automation of its own.
    EXPECT_TRUE(automation().empty());
}

TEST_F(EditorUpdates, AnIndexBeyondTheParametersChangesNothing)
{
    open();
    // Indices outside 0 to kStepDelayParameterCount - 1 must be ignored without touching any
    // control.
    host.setParameter(40, 1.0f);
    host.setParameter(-1, 1.0f);
    idle();
    for (std::int32_t index = 0; index < kStepDelayParameterCount; ++index)
        EXPECT_EQ(editor().control(index)->currentValue(), host.parameter(index)) << "parameter " << index;
}

TEST_F(EditorUpdates, ARandomisingBarStartShowsTheNewPatternAndKeysAtIdle)
{
    // Both random switches are on, so starting a bar redraws keys and pattern.
    host.setParameter(kRandomPattern, 1.0f);
    host.setParameter(kRandomKeys, 1.0f);
    open();
    std::vector<float> before;
    for (std::int32_t index = 0; index < kStepDelayParameterCount; ++index)
        before.push_back(host.parameter(index));

    host.setTransport(4.0, 4.0);
    // One block of silence processed at this transport position starts the bar.
    host.processConstant(64, 0.0f, 0.0f);
    bool changed = false;
    // Indices from kFirstKey up to, but not including, kRandomPattern.
    for (std::int32_t index = kFirstKey; index < kRandomPattern; ++index) {
        changed = changed || host.parameter(index) != before[static_cast<std::size_t>(index)];
        // Processing only noted the changes.
        EXPECT_EQ(editor().control(index)->currentValue(), before[static_cast<std::size_t>(index)])
            << "parameter " << index;
    }
    // Guards against a draw that happened to match the old values, which would make the checks
    // below prove nothing.
    ASSERT_TRUE(changed) << "the bar start drew the same pattern and keys";

    idle();
    for (std::int32_t index = 0; index < kStepDelayParameterCount; ++index)
        EXPECT_EQ(editor().control(index)->currentValue(), host.parameter(index)) << "parameter " << index;
    EXPECT_TRUE(automation().empty()) << "randomisation is not reported to the host";
}

TEST_F(EditorUpdates, ChangesWhileClosedShowAtTheNextOpening)
{
    open();
    close();
    // With the editor closed there is no control to update; the idle must not lose the change
    // either.
    host.setParameter(20, 1.0f);
    idle();
    open();
    EXPECT_EQ(editor().control(20)->currentValue(), 1.0f);
}

}  // namespace
