// What an editor hears from the effect: every parameter write, whatever its source,
// asks it to update and passes the index and value on, also for indexes outside the
// table; control changes and pitch bends ask it to update.
#include "LinkedStepDelay.h"

#include "host/EffectOpcodes.h"
#include "host/HostEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// One callback as the recording editor saw it; update requests carry index 0 and value 0 so that
// whole logs can be compared with operator==.
struct Notice {
    char kind;  // 'u': requestUpdate, 'p': onParameterChanged
    std::int32_t index;
    float value;
    bool operator==(const Notice& other) const
    {
        return kind == other.kind && index == other.index && value == other.value;
    }
};

// Lets gtest print a Notice as kind(index, value) when a log comparison fails.
void PrintTo(const Notice& n, std::ostream* os)
{
    *os << n.kind << "(" << n.index << ", " << n.value << ")";
}

// Appends every callback to the fixture's log in arrival order, so a test sees both the order and
// the kind of notices.
class RecordingEditor : public HostEditor {
public:
    RecordingEditor(EffectExtended* effect, std::vector<Notice>& log) : HostEditor(effect), log_(log) {}
    void requestUpdate() override { log_.push_back({'u', 0, 0.0f}); }
    void onParameterChanged(std::int32_t index, float value) override { log_.push_back({'p', index, value}); }

private:
    // Refers to the fixture's own log member, which lives as long as the fixture that installs
    // this editor.
    std::vector<Notice>& log_;
};

class EditorNotifications : public LinkedStepDelay {
protected:
    void SetUp() override
    {
        LinkedStepDelay::SetUp();
        // Installed only after the base SetUp has started the effect, so the log holds just what
        // each test does.
        effect().installEditor(new RecordingEditor(&effect(), log));
    }
    // One parameter write as the editor hears it: first the update request, then the index and
    // value.
    std::vector<Notice> changes(std::int32_t index, float value) { return {{'u', 0, 0.0f}, {'p', index, value}}; }

    std::vector<Notice> log;
};

TEST_F(EditorNotifications, EveryWriteIsPassedOn)
{
    host.setParameter(1, 0.25f);
    EXPECT_EQ(log, changes(1, 0.25f));
    log.clear();
    // Not stored, yet passed on.
    host.setParameter(40, 0.5f);
    EXPECT_EQ(log, changes(40, 0.5f));
    // Index 40 lies outside the table, so the write is not kept and reading it back gives 0.
    EXPECT_EQ(host.parameter(40), 0.0f);
}

TEST_F(EditorNotifications, ProgramSelectionPassesEveryValueInOrder)
{
    host.selectProgram(0);
    // Each of the 34 parameters is written once, and each write adds two notices (34 x 2 = 68).
    // The parameter notices sit at the odd positions.
    ASSERT_EQ(log.size(), 68u);
    for (std::int32_t i = 0; i < 34; ++i)
        EXPECT_EQ(log[2 * i + 1], (Notice{'p', i, host.parameter(i)})) << i;
}

TEST_F(EditorNotifications, RandomisationIsPassedOn)
{
    host.setParameter(kRandomPattern, 1.0f);
    host.setParameter(kRandomKeys, 1.0f);
    host.setTransport(4.0, 4.0);
    log.clear();
    // The writes from the setup calls were cleared, so the log holds only the randomising writes
    // of these three frames.
    frames(3);
    // Every sample of the bar start: 16 steps, then 12 keys.
    ASSERT_EQ(log.size(), 3u * 28u * 2u);
    for (std::size_t i = 0; i < 28; ++i) {
        const auto n = static_cast<std::int32_t>(i);
        // Writes 0 to 15 are the steps and 16 to 27 the keys; for example, i = 20 gives kFirstKey
        // + 4.
        const std::int32_t index = n < 16 ? kFirstStep + n : kFirstKey + n - 16;
        // This checks the third frame: 2 * 28 skips the first two frames' writes, each write takes
        // two entries, and + 1 picks its parameter notice.
        EXPECT_EQ(log[2 * (2 * 28 + i) + 1].index, index) << i;
        EXPECT_EQ(log[2 * (2 * 28 + i) + 1].value, host.parameter(index)) << i;
    }
    // Randomised writes reach the editor but are not reported to the host as automation.
    EXPECT_EQ(host.countOf(audioMasterAutomate), 0u);
}

TEST_F(EditorNotifications, MidiMessages)
{
    host.setParameter(kMidiPlaysAll, 1.0f);
    log.clear();
    host.sendEvents({midi::controlChange(7, 127)});
    // Control change 7 at 127 writes parameter 0 as 1.0, and the effect then asks for one more
    // update.
    std::vector<Notice> expected = changes(0, 1.0f);
    expected.push_back({'u', 0, 0.0f});
    EXPECT_EQ(log, expected);
    log.clear();
    host.sendEvents({midi::controlChange(8, 127), midi::pitchBend(100)});
    // Control change 8 and the pitch bend each ask for an update and write nothing.
    EXPECT_EQ(log, (std::vector<Notice>{{'u', 0, 0.0f}, {'u', 0, 0.0f}}));
    log.clear();
    host.sendEvents({midi::noteOn(64, 100), midi::noteOff(64)});
    std::vector<Notice> notes = changes(kFirstKey + 4, 1.0f);
    const std::vector<Notice> off = changes(kFirstKey + 4, 0.0f);
    notes.insert(notes.end(), off.begin(), off.end());
    EXPECT_EQ(log, notes);
    log.clear();
    host.sendEvents({midi::programChange(0)});
    EXPECT_EQ(log.size(), 68u);
}

}  // namespace
