// The editing rules of the single-line edit box, for platforms whose window system has
// none of its own: the text (printable ASCII, 255 characters at most), the caret and
// the selection, what each key does to them, and whether the box is done (Return, or
// Escape, which first puts back the text it opened with).
#pragma once

#include <cstddef>
#include <string>

enum class LineKey { character, backspace, del, left, right, home, end, enter, escape };

class LineEditor {
public:
    static constexpr std::size_t kLimit = 255;

    // Opens with text (cut to the limit), all of it selected, the caret at its end.
    explicit LineEditor(const std::string& text);

    // One key; character is used with LineKey::character only. Shift extends the
    // selection with the caret keys. False when the key was ignored.
    bool press(LineKey key, char character = 0, bool shift = false);

    const std::string& text() const { return text_; }
    std::size_t caret() const { return caret_; }
    // The selected characters: [selectionStart, selectionEnd), empty when equal.
    std::size_t selectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::size_t selectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool hasSelection() const { return caret_ != anchor_; }
    // Return or Escape was pressed; no key changes anything after that.
    bool done() const { return done_; }

private:
    void eraseSelection();
    void moveCaret(std::size_t to, bool shift);

    std::string original_;
    std::string text_;
    std::size_t caret_;
    std::size_t anchor_ = 0;
    bool done_ = false;
};
