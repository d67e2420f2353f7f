// The MIDI events of a run as the effect takes them: channel messages of one to three
// bytes in order, each with its frame; everything else and whatever exceeds the fixed
// capacity dropped, never written past.
#include "lv2/Lv2MidiEventList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A raw message with its label, which becomes the test name, and whether add should accept it.
struct MessageCase {
    const char* label;
    std::vector<std::uint8_t> bytes;
    bool taken;
};

// The accepted cases begin with a status byte from 0x80 through 0xCF and have one to three bytes.
// A first byte below 0x80, any 0xF0-and-above byte, four bytes and an empty message are all
// rejected.
const MessageCase kMessages[] = {
    {"NoteOn", {0x90, 60, 100}, true},
    {"ProgramChangeOfTwoBytes", {0xC3, 5}, true},
    {"ControllerOnLastChannel", {0xBF, 7, 127}, true},
    {"LoneStatusByte", {0x80}, true},
    {"RunningStatusDataByte", {60, 100}, false},
    {"SystemExclusive", {0xF0, 1, 2, 0xF7}, false},
    {"TimingClock", {0xF8}, false},
    {"FourBytes", {0x90, 60, 100, 0}, false},
    {"Empty", {}, false},
};

class Lv2MidiMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(Lv2MidiMessages, AreTakenOnlyWhenChannelMessages)
{
    const MessageCase& c = GetParam();
    Lv2MidiEventList list;
    // An empty message is passed as a null pointer with size 0, so add sees both at once. Frame 17
    // is checked below as deltaFrames.
    EXPECT_EQ(list.add(17, c.bytes.empty() ? nullptr : c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size())),
              c.taken);
    // Asserting here keeps the test from reading events[0] when nothing was added.
    ASSERT_EQ(list.count(), c.taken ? 1 : 0);
    if (!c.taken)
        return;
    // events() holds generic event pointers. The cast is needed to reach midiData.
    const auto* event = reinterpret_cast<const VstMidiEvent*>(list.events()->events[0]);
    EXPECT_EQ(event->type, kVstMidiType);
    EXPECT_EQ(event->byteSize, static_cast<std::int32_t>(sizeof(VstMidiEvent)));
    EXPECT_EQ(event->deltaFrames, 17);
    // Bytes past the message's length must read as zero. For example, {0xC3, 5} expects midiData
    // {0xC3, 5, 0}.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<std::uint8_t>(event->midiData[i]), i < c.bytes.size() ? c.bytes[i] : 0) << i;
}

// The label becomes the test name's suffix, so each label must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Messages, Lv2MidiMessages, ::testing::ValuesIn(kMessages),
                         [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.label); });

TEST(Lv2MidiEventListCapacity, KeepsTheFirstEventsAndStartsAfreshWhenCleared)
{
    Lv2MidiEventList list;
    // Forty adds past capacity: add returns true for frames 0 through kCapacity-1 and false from
    // then on.
    for (int i = 0; i < Lv2MidiEventList::kCapacity + 40; ++i) {
        // i % 128 keeps the note number inside the data-byte range.
        const std::uint8_t note[3] = {0x90, static_cast<std::uint8_t>(i % 128), 1};
        EXPECT_EQ(list.add(i, note, 3), i < Lv2MidiEventList::kCapacity);
    }
    ASSERT_EQ(list.count(), Lv2MidiEventList::kCapacity);
    VstEvents* events = list.events();
    // deltaFrames equal to the index shows that the kept events are the first ones, in order, and
    // that the rejected adds did not overwrite them.
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(events->events[i]->deltaFrames, i);
    // After clear, a new add succeeds and lands in slot 0.
    list.clear();
    EXPECT_EQ(list.count(), 0);
    const std::uint8_t off[3] = {0x80, 1, 0};
    EXPECT_TRUE(list.add(3, off, 3));
    EXPECT_EQ(list.events()->events[0]->deltaFrames, 3);
}

}  // namespace
