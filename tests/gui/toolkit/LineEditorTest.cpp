// The single-line edit box's rules: key sequences from the box as it opens, and the
// text, caret, selection and done state they leave.
#include "gui/LineEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One key of a sequence: a printable character is typed; the others are named.
struct Key {
    // Named keys leave the character at 0; shift turns a caret move into a selection.
    LineKey key;
    char character = 0;
    bool shift = false;
};

Key typed(char c)
{
    return {LineKey::character, c};
}
const Key kBack{LineKey::backspace};
const Key kDel{LineKey::del};
const Key kLeft{LineKey::left};
const Key kRight{LineKey::right};
const Key kHome{LineKey::home};
const Key kEnd{LineKey::end};
const Key kShiftLeft{LineKey::left, 0, true};
const Key kShiftHome{LineKey::home, 0, true};
const Key kEnter{LineKey::enter};
const Key kEscape{LineKey::escape};

// These fields hold the text, caret, selection and done state expected after the keys have been
// pressed on an editor opened with the opening text.
struct KeyCase {
    const char* name;
    std::string opening;
    std::vector<Key> keys;
    std::string text;
    std::size_t caret;
    std::size_t selectionStart;
    std::size_t selectionEnd;
    bool done;
};

// This lets gtest show a failing case by its name.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineEditorKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(LineEditorKeys, LeaveTextCaretAndSelection)
{
    const KeyCase& c = GetParam();
    LineEditor editor(c.opening);
    // Each key goes through press in order, with its character and shift flag.
    for (const Key& key : c.keys)
        editor.press(key.key, key.character, key.shift);
    EXPECT_EQ(editor.text(), c.text);
    EXPECT_EQ(editor.caret(), c.caret);
    EXPECT_EQ(editor.selectionStart(), c.selectionStart);
    EXPECT_EQ(editor.selectionEnd(), c.selectionEnd);
    EXPECT_EQ(editor.done(), c.done);
}

// The editor opens with all its text selected, so the first typed key, backspace or delete
// replaces it all. In ShiftHome, End then Left puts the caret at 4, and shift-home selects 0..4,
// so typing 7 leaves "70". Escape restores the opening text with the caret at its end. Once Return
// has made it done, later keys change nothing, so the opening selection 0..3 stays.
INSTANTIATE_TEST_SUITE_P(
    Sequences, LineEditorKeys,
    ::testing::Values(
        KeyCase{"OpensWithAllSelected", "440.0", {}, "440.0", 5, 0, 5, false},
        KeyCase{"TypingReplacesTheSelection", "440.0", {typed('2'), typed('5')}, "25", 2, 2, 2, false},
        KeyCase{"BackspaceErasesTheSelection", "440.0", {kBack}, "", 0, 0, 0, false},
        KeyCase{"DeleteErasesTheSelection", "440.0", {kDel}, "", 0, 0, 0, false},
        KeyCase{"BackspaceErasesBeforeTheCaret", "440", {kEnd, kBack}, "44", 2, 2, 2, false},
        KeyCase{"BackspaceAtTheStartDoesNothing", "440", {kHome, kBack}, "440", 0, 0, 0, false},
        KeyCase{"DeleteErasesAfterTheCaret", "440", {kHome, kDel}, "40", 0, 0, 0, false},
        KeyCase{"DeleteAtTheEndDoesNothing", "440", {kEnd, kDel}, "440", 3, 3, 3, false},
        KeyCase{"LeftCollapsesToTheSelectionStart", "440", {kLeft}, "440", 0, 0, 0, false},
        KeyCase{"RightCollapsesToTheSelectionEnd", "440", {kRight}, "440", 3, 3, 3, false},
        KeyCase{"ArrowsMoveAndStopAtTheEnds", "440", {kHome, kLeft, kRight, kRight}, "440", 2, 2, 2, false},
        KeyCase{"TypingInsertsAtTheCaret", "440", {kHome, kRight, typed('9')}, "4940", 2, 2, 2, false},
        KeyCase{"ShiftArrowsSelect", "440.0", {kEnd, kShiftLeft, kShiftLeft}, "440.0", 3, 3, 5, false},
        KeyCase{"ShiftHomeSelectsToTheStart", "440.0", {kEnd, kLeft, kShiftHome, typed('7')}, "70", 1, 1, 1,
                false},
        KeyCase{"ControlCharactersAreIgnored", "", {typed('\t'), typed('\x7F'), typed('a')}, "a", 1, 1, 1, false},
        KeyCase{"ReturnIsDoneAndKeepsTheText", "440", {typed('5'), kEnter}, "5", 1, 1, 1, true},
        KeyCase{"EscapePutsBackTheOpeningText", "440", {typed('5'), kEscape}, "440", 3, 3, 3, true},
        KeyCase{"NoKeyCountsOnceDone", "440", {kEnter, typed('5'), kBack}, "440", 3, 0, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineEditorLimit, OpensWithAtMost255Characters)
{
    // Opening text longer than the limit is cut to kLimit, and all of it is still selected.
    const LineEditor editor(std::string(300, 'x'));
    EXPECT_EQ(editor.text().size(), LineEditor::kLimit);
    EXPECT_EQ(editor.selectionEnd(), LineEditor::kLimit);
}

TEST(LineEditorLimit, TypingStopsAt255CharactersButStillReplacesASelection)
{
    LineEditor editor(std::string(255, 'x'));
    editor.press(LineKey::end);
    // At the limit with no selection, a typed character is refused and press returns false. Once
    // shift-left has selected the last character, typing replaces it and returns true.
    EXPECT_FALSE(editor.press(LineKey::character, 'y'));
    EXPECT_EQ(editor.text(), std::string(255, 'x'));
    editor.press(LineKey::left, 0, true);
    EXPECT_TRUE(editor.press(LineKey::character, 'y'));
    EXPECT_EQ(editor.text(), std::string(254, 'x') + "y");
}

}  // namespace
