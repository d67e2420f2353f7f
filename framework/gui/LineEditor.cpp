/*
 * Applies one key at a time to the text, caret and anchor. The selection is the span between caret
 * and anchor, and moveCaret keeps them together unless shift is held. Once done_ is set, press
 * ignores every key.
 */
#include "LineEditor.h"

// Members are declared original_, text_, caret_ in that order, so text_ copies the already cut
// original_ and the caret lands at its end; anchor_ stays 0, which selects everything.
LineEditor::LineEditor(const std::string& text)
    : original_(text.substr(0, kLimit)), text_(original_), caret_(text_.size())
{
}

void LineEditor::eraseSelection()
{
    const std::size_t start = selectionStart();
    text_.erase(start, selectionEnd() - start);
    caret_ = anchor_ = start;
}

void LineEditor::moveCaret(std::size_t to, bool shift)
{
    caret_ = to;
    if (!shift)
        anchor_ = to;
}

bool LineEditor::press(LineKey key, char character, bool shift)
{
    if (done_)
        return false;
    switch (key) {
    case LineKey::character:
        // Only printable ASCII passes; where char is signed, bytes above 0x7F are negative and
        // fail the first test.
        if (character < 0x20 || character > 0x7E)
            return false;
        if (hasSelection())
            eraseSelection();
        // Checked after the selection is erased, so typing over a selection in a full
        // 255-character text still replaces it.
        if (text_.size() >= kLimit)
            return false;
        text_.insert(caret_, 1, character);
        moveCaret(caret_ + 1, false);
        return true;
    case LineKey::backspace:
        if (hasSelection())
            eraseSelection();
        else if (caret_ > 0) {
            text_.erase(caret_ - 1, 1);
            moveCaret(caret_ - 1, false);
        } else
            return false;
        return true;
    case LineKey::del:
        if (hasSelection())
            eraseSelection();
        else if (caret_ < text_.size())
            text_.erase(caret_, 1);
        else
            return false;
        return true;
    case LineKey::left:
        // Without shift a selection collapses to its start.
        if (!shift && hasSelection())
            moveCaret(selectionStart(), false);
        else
            moveCaret(caret_ > 0 ? caret_ - 1 : 0, shift);
        return true;
    case LineKey::right:
        if (!shift && hasSelection())
            moveCaret(selectionEnd(), false);
        else
            moveCaret(caret_ < text_.size() ? caret_ + 1 : caret_, shift);
        return true;
    case LineKey::home:
        moveCaret(0, shift);
        return true;
    case LineKey::end:
        moveCaret(text_.size(), shift);
        return true;
    case LineKey::enter:
        done_ = true;
        return true;
    case LineKey::escape:
        // Escape restores the opening text with the caret at its end and no selection.
        text_ = original_;
        caret_ = anchor_ = text_.size();
        done_ = true;
        return true;
    }
    // Reached only for a value outside the enumerators.
    return false;
}
