// A readout that shows a text and lets the user type it: a click (or a double click)
// opens a native single-line edit box exactly over the field; Return, the box losing
// the keyboard focus, a press elsewhere in the editor or the frame letting go of its
// children closes it, keeps the text and, if it changed, tells the listener, which then
// reads it with copyText.
#pragma once

#include "EditBoxColors.h"
#include "FrameWindow.h"
#include "ValueReadout.h"

#include <memory>

// Writes the text to show for a text into a 256-byte buffer it receives emptied.
using TextFilter = void (*)(const char* text, char* shown);
using TextFilterWithData = void (*)(const char* text, char* shown, std::int32_t userData);

class TextEntryField : public ValueReadout, public EditBoxColors, private EditBoxClient {
public:
    static constexpr std::size_t kMaxTextLength = 255;

    TextEntryField(const ViewRect& bounds, ControlListener* listener, std::int32_t tag, const char* initialText,
                   SkinBitmap* skin, std::int32_t style);
    ~TextEntryField() override;

    void paint(PaintContext* context) override;
    void handlePress(PaintContext* context, ViewPoint point) override;
    // Closes the box and commits.
    void focusLost(PaintContext* context) override;
    // Opens the box.
    void focusGained(PaintContext* context) override;

    virtual void assignText(const char* text);
    // buffer must hold 256 bytes.
    virtual void copyText(char* buffer) const;
    virtual void setTextFilterWithData(TextFilterWithData filter, std::int32_t userData);
    virtual void setTextFilter(TextFilter filter);

    bool isEditing() const { return editBox_ != nullptr; }
    const char* text() const { return text_; }
    bool editBoxColors(RgbaColor& text, RgbaColor& fill) const override;

private:
    void editBoxDone() override;
    static void copyLimited(char* target, const char* source);

    std::unique_ptr<EditBox> editBox_;
    char text_[kTextBytes] = {};
    TextFilter filter_ = nullptr;
    TextFilterWithData filterWithData_ = nullptr;
};
