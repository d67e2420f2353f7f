// Every row of the MIDI table: notes set or toggle keys and open or close the delay,
// control change 7 sets the level, program change 0 selects the program, and nothing
// else changes anything.
#include "LinkedStepDelay.h"
#include "PitchDraw.h"

#include "dsp/RandomSource.h"
#include "host/EffectOpcodes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Maps a note number to the parameter of its key by the note modulo 12; for example, note 64 gives
// kFirstKey + 4 and note 61 gives kFirstKey + 1.
constexpr std::int32_t keyParameter(int note)
{
    return kFirstKey + note % 12;
}

class Midi : public LinkedStepDelay {
protected:
    // Snapshot of every parameter, which expectNoChange compares before and after.
    std::vector<float> parameters()
    {
        std::vector<float> values;
        for (std::int32_t i = 0; i < kStepDelayParameterCount; ++i)
            values.push_back(host.parameter(i));
        return values;
    }
    // The events leave every parameter and the gate as they were.
    void expectNoChange(std::initializer_list<VstMidiEvent> events)
    {
        const std::vector<float> before = parameters();
        const float gate = effect().gate();
        // The call returns 1 even when the events change nothing.
        EXPECT_EQ(host.sendEvents(events), 1);
        EXPECT_EQ(parameters(), before);
        EXPECT_EQ(effect().gate(), gate);
    }
};

TEST_F(Midi, NoteOnWithMidiAllSetsTheKeyAndOpensAtOnce)
{
    setKeys(0);
    host.setParameter(kMidiPlaysAll, 1.0f);
    setPattern(0);
    frames(1);
    // With no keys, an empty pattern and one processed frame, the gate must be closed, so the
    // note's effect on it can be seen.
    ASSERT_EQ(effect().gate(), 0.0f);
    EXPECT_EQ(host.sendEvents({midi::noteOn(64, 100)}), 1);
    EXPECT_EQ(host.parameter(keyParameter(64)), 1.0f);
    EXPECT_EQ(effect().gate(), 1.0f);
    // Twice is still on: MIDI>All sets, it does not toggle.
    host.sendEvents({midi::noteOn(64, 1)});
    EXPECT_EQ(host.parameter(keyParameter(64)), 1.0f);
}

TEST_F(Midi, WithMidiAllEveryStepSoundsOnTheHeldKey)
{
    // From the next step on every step sounds: E when t is below 4 (x below 4/11),
    // otherwise the previous note rings on.
    setKeys(0);
    setPattern(0);
    host.setParameter(kMidiPlaysAll, 1.0f);
    frames(1);  // a step with no key: no draw
    host.sendEvents({midi::noteOn(64, 100)});
    // A fresh source whose draws the test expects to match the effect's own, so each step's pitch
    // can be predicted with drawPitch.
    RandomSource replica;
    const std::int32_t onlyE[kKeyCount] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    float pitch = 0.0f;
    int drawnE = 0;
    for (int step = 0; step < 8; ++step) {
        nextStep();
        EXPECT_EQ(effect().gate(), 1.0f) << step;
        // drawPitch keeps the previous value when nothing is drawn, so the expected pitch carries
        // over from the last step just as the effect's does.
        pitch = drawPitch(replica, onlyE, pitch);
        EXPECT_EQ(effect().pitchValue(), pitch) << step;
        drawnE += pitch == 4.0f / 23.0f ? 1 : 0;
    }
    EXPECT_GT(drawnE, 0);
}

TEST_F(Midi, NoteOnWithMidiPchTogglesTheKey)
{
    host.setParameter(kMidiToggleKeys, 1.0f);
    // Before any step no key is latched: the toggle closes the delay.
    host.sendEvents({midi::noteOn(61, 100)});
    EXPECT_EQ(host.parameter(keyParameter(61)), 1.0f);
    EXPECT_EQ(effect().gate(), 0.0f);
    host.sendEvents({midi::noteOn(61, 100)});
    EXPECT_EQ(host.parameter(keyParameter(61)), 0.0f);
    // After a step the default keys are latched: the toggle opens it.
    setPattern(0);
    frames(1);
    ASSERT_EQ(effect().gate(), 0.0f);
    host.sendEvents({midi::noteOn(61, 100)});
    EXPECT_EQ(host.parameter(keyParameter(61)), 1.0f);
    EXPECT_EQ(effect().gate(), 1.0f);
    // Toggling a latched key off still opens: the latched keys decide, not the new ones.
    setKeys(0);
    host.sendEvents({midi::noteOn(60, 100)});
    EXPECT_EQ(host.parameter(keyParameter(60)), 1.0f);
    host.sendEvents({midi::noteOn(48, 100)});
    EXPECT_EQ(host.parameter(keyParameter(48)), 0.0f);
    EXPECT_EQ(effect().gate(), 1.0f);
}

TEST_F(Midi, ToggleTakesTheKeysValueNotItsReading)
{
    host.setParameter(kMidiToggleKeys, 1.0f);
    host.setParameter(keyParameter(62), 0.25f);
    host.sendEvents({midi::noteOn(62, 100)});
    // The toggle writes 1 minus the stored value: 1 - 0.25 = 0.75. It does not flip 0.25 read as
    // off to 1.
    EXPECT_EQ(host.parameter(keyParameter(62)), 0.75f);
}

TEST_F(Midi, MidiAllTakesPrecedenceOverMidiPch)
{
    host.setParameter(kMidiToggleKeys, 1.0f);
    host.setParameter(kMidiPlaysAll, 1.0f);
    host.sendEvents({midi::noteOn(60, 100)});
    EXPECT_EQ(host.parameter(keyParameter(60)), 1.0f);
    EXPECT_EQ(effect().gate(), 1.0f);
}

TEST_F(Midi, NotesWithoutEitherModeChangeNothing)
{
    // A mode parameter at 0.5 counts as off, whether or not the other mode is at 0 or 0.5.
    for (float midiPch : {0.0f, 0.5f}) {
        host.setParameter(kMidiToggleKeys, midiPch);
        host.setParameter(kMidiPlaysAll, 0.5f);
        expectNoChange({midi::noteOn(64, 100), midi::noteOn(60, 127), midi::noteOff(60), midi::noteOn(67, 0)});
    }
}

TEST_F(Midi, DataBytesKeepTheirLowSevenBits)
{
    host.setParameter(kMidiPlaysAll, 1.0f);
    setKeys(0);
    // Velocity 200 plays as 72: a note on. Note 64 + 128 is note 64.
    host.sendEvents({midi::message(0x90, 64 + 128, 200)});
    EXPECT_EQ(host.parameter(keyParameter(64)), 1.0f);
    // Velocity 128 plays as 0: a note off.
    host.sendEvents({midi::message(0x90, 64, 128)});
    EXPECT_EQ(host.parameter(keyParameter(64)), 0.0f);
}

TEST_F(Midi, NoteOffWithMidiAllReleasesTheKey)
{
    host.setParameter(kMidiPlaysAll, 1.0f);
    setKeys(0);
    frames(1);  // no key latched
    // Three forms of note off: the note-off status, the same status with a nonzero velocity, and a
    // note on with velocity 0.
    for (VstMidiEvent off : {midi::noteOff(64), midi::message(0x80, 64, 99), midi::noteOn(64, 0)}) {
        host.sendEvents({midi::noteOn(64, 100)});
        ASSERT_EQ(effect().gate(), 1.0f);
        host.sendEvents({off});
        EXPECT_EQ(host.parameter(keyParameter(64)), 0.0f);
        EXPECT_EQ(effect().gate(), 0.0f);
    }
}

TEST_F(Midi, NoteOffKeepsTheDelayOpenWhileKeysAreLatched)
{
    host.setParameter(kMidiPlaysAll, 1.0f);
    // The default keys are latched, so releasing the only played key leaves the gate open.
    frames(1);  // the default keys are latched
    host.sendEvents({midi::noteOn(64, 100)});
    host.sendEvents({midi::noteOff(64)});
    EXPECT_EQ(host.parameter(keyParameter(64)), 0.0f);
    EXPECT_EQ(effect().gate(), 1.0f);
}

TEST_F(Midi, NoteOffWithoutMidiAllChangesNothing)
{
    host.setParameter(kMidiToggleKeys, 1.0f);
    expectNoChange({midi::noteOff(60), midi::noteOn(63, 0), midi::message(0x80, 67, 127)});
}

TEST_F(Midi, TheFirstNoteOffReleasesASharedKey)
{
    host.setParameter(kMidiPlaysAll, 1.0f);
    // Notes 60 and 72 both map to key C, so a note off for either one clears the shared key.
    host.sendEvents({midi::noteOn(60, 100), midi::noteOn(72, 100)});
    EXPECT_EQ(host.parameter(keyParameter(60)), 1.0f);
    host.sendEvents({midi::noteOff(72)});
    EXPECT_EQ(host.parameter(keyParameter(60)), 0.0f);
}

TEST_F(Midi, NotesMapToKeysWhateverChannelOrTopBit)
{
    host.setParameter(kMidiPlaysAll, 1.0f);
    setKeys(0);
    struct NoteKey {
        std::uint8_t noteByte;
        std::int32_t key;
    };
    // Note bytes keep their low seven bits: 0x80 | 64 plays as 64 (key 4), and 0xFF plays as 127
    // (key 7).
    for (const NoteKey& c : {NoteKey{12, 0}, NoteKey{0, 0}, NoteKey{61, 1}, NoteKey{64, 4}, NoteKey{127, 7},
                             NoteKey{0x80 | 64, 4}, NoteKey{0xFF, 7}}) {
        for (int channel : {0, 9, 15}) {
            host.sendEvents({midi::message(static_cast<std::uint8_t>(0x90 | channel), c.noteByte, 100)});
            EXPECT_EQ(host.parameter(kFirstKey + c.key), 1.0f) << int(c.noteByte) << " on channel " << channel;
            host.sendEvents({midi::message(static_cast<std::uint8_t>(0x80 | channel), c.noteByte, 0)});
            EXPECT_EQ(host.parameter(kFirstKey + c.key), 0.0f) << int(c.noteByte) << " on channel " << channel;
        }
    }
}

struct VolumeCase {
    int controller;
    int value;
    float level;
};

TEST_F(Midi, ControlChangeSevenSetsTheLevel)
{
    // The cases run in order, and a case that writes nothing expects the level left by the one
    // before. After {7, 0xFF} the level is still 1.0 for controller 8. After {7 | 0x80, 10}, where
    // the controller byte masks to 7, the level is 10/127 for controller 1.
    const VolumeCase cases[] = {
        {7, 127, 1.0f},
        {7, 0, 0.0f},
        {7, 64, 64.0f * (1.0f / 127.0f)},
        {7, 200, 72.0f * (1.0f / 127.0f)},  // data bytes keep their low 7 bits
        {7, 0x80, 0.0f},
        {7, 0xFF, 1.0f},
        {8, 10, 1.0f},  // other controllers: nothing
        {7 | 0x80, 10, 10.0f * (1.0f / 127.0f)},
        {1, 0, 10.0f * (1.0f / 127.0f)},
    };
    for (const VolumeCase& c : cases) {
        EXPECT_EQ(host.sendEvents({midi::message(0xB3, static_cast<std::uint8_t>(c.controller),
                                                 static_cast<std::uint8_t>(c.value))}),
                  1);
        EXPECT_EQ(host.parameter(0), c.level) << "controller " << c.controller << " value " << c.value;
    }
    // The display shows the level left by the last case.
    EXPECT_EQ(host.parameterDisplay(0), "-22.0760");  // 20 log10(10 / 127)
}

TEST_F(Midi, ProgramChangeSelectsTheOneProgram)
{
    host.setParameter(1, 0.25f);
    // 128 masks to program 0. Every number leaves all values, including parameter 1 at 0.25, as
    // they were.
    for (int program : {0, 128, 1, 127}) {
        expectNoChange({midi::message(0xC0, static_cast<std::uint8_t>(program), 0)});
        EXPECT_EQ(host.dispatch(effGetProgram), 0);
        EXPECT_EQ(host.programName(), "The Only Preset");
    }
}

TEST_F(Midi, OtherMessagesAndEventsChangeNothing)
{
    host.setParameter(kMidiPlaysAll, 1.0f);
    host.setParameter(kMidiToggleKeys, 1.0f);
    // Pitch bends, aftertouch, channel pressure, a system status and a byte without the status bit
    // all change nothing, even with both note modes on.
    expectNoChange({midi::pitchBend(0), midi::pitchBend(16383), midi::message(0xA0, 60, 100),
                    midi::message(0xD0, 60, 0), midi::message(0xF0, 60, 100), midi::message(0x40, 60, 100)});
    // Non-MIDI event types, here a sysex type and type 0, are ignored, and the list is still
    // accepted with 1.
    EventList list{};
    list.addOther(kVstSysExType);
    list.addOther(0);
    EXPECT_EQ(host.sendEvents(list), 1);
}

TEST_F(Midi, EventsOfAListApplyInOrder)
{
    host.setParameter(kMidiPlaysAll, 1.0f);
    host.sendEvents({midi::noteOn(69, 100), midi::noteOff(69), midi::controlChange(7, 127), midi::noteOn(70, 100)});
    // Note 69 went on and then off in the same list, so it ends off.
    EXPECT_EQ(host.parameter(keyParameter(69)), 0.0f);
    EXPECT_EQ(host.parameter(keyParameter(70)), 1.0f);
    EXPECT_EQ(host.parameter(0), 1.0f);
    EXPECT_EQ(effect().gate(), 1.0f);
    // Parameter writes caused by MIDI are not reported to the host as automation.
    EXPECT_EQ(host.countOf(audioMasterAutomate), 0u);
}

TEST_F(Midi, OddListsAreSurvived)
{
    // A null event pointer is skipped; a negative count is an empty list.
    VstMidiEvent on = midi::noteOn(64, 100);
    // The extra pointers follow the head's own pointer array, so the count of 3 reads its last
    // pointer from more[0].
    struct {
        VstEvents head;
        VstEvent* more[2];
    } list{};
    host.setParameter(kMidiPlaysAll, 1.0f);
    list.head.numEvents = 3;
    list.head.events[0] = nullptr;
    list.head.events[1] = reinterpret_cast<VstEvent*>(&on);
    list.more[0] = nullptr;
    EXPECT_EQ(host.dispatch(effProcessEvents, 0, 0, &list.head), 1);
    EXPECT_EQ(host.parameter(keyParameter(64)), 1.0f);
    list.head.numEvents = -5;
    EXPECT_EQ(host.dispatch(effProcessEvents, 0, 0, &list.head), 1);
    // A null list is refused with 0, unlike the empty or negative-count list above.
    EXPECT_EQ(host.dispatch(effProcessEvents, 0, 0, nullptr), 0);
}

}  // namespace
