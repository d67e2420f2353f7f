// The headless stand-in for the native single-line edit box: 255 characters at most, all
// text selected when it opens, Return and focus loss reported to its client.
#pragma once

#include "gui/FrameWindow.h"

#include <functional>
#include <string>

class HeadlessEditBox final : public EditBox {
public:
    static constexpr std::size_t kLimit = 255;

    // onGone runs when the box is destroyed.
    HeadlessEditBox(const EditBoxLayout& layout, EditBoxClient& client, std::function<void()> onGone);
    ~HeadlessEditBox() override;

    std::string text() const override { return text_; }
    const EditBoxLayout& layout() const { return layout_; }
    bool allSelected() const { return allSelected_; }

    // Typing replaces a whole selection, then appends; beyond the limit is dropped.
    void type(const std::string& characters);
    // Report to the client, which usually destroys the box: do not use it afterwards.
    void pressReturn() { client_.editBoxDone(); }
    void loseFocus() { client_.editBoxDone(); }

private:
    EditBoxLayout layout_;
    EditBoxClient& client_;
    std::function<void()> onGone_;
    std::string text_;
    bool allSelected_ = true;
};
