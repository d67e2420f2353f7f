/*
 * Keeps text_ (at most 255 characters plus a terminator) and draws it through the readout while no
 * edit box is open. handlePress gives the field the frame's focus, and focusGained asks the frame
 * window for an edit box laid over the bounds. focusLost, also reached through editBoxDone, copies
 * the box's text back, destroys the box and tells the listener only when the text changed. Filters
 * change only what is drawn, never text_.
 */
#include "TextEntryField.h"

#include "ButtonState.h"
#include "ControlListener.h"
#include "EditorFrame.h"
#include "FontTable.h"
#include "PaintContext.h"

#include <algorithm>
#include <cstring>

TextEntryField::TextEntryField(const ViewRect& bounds, ControlListener* listener, std::int32_t tag,
                               const char* initialText, SkinBitmap* skin, std::int32_t style)
    : ValueReadout(bounds, skin, style)
{
    listener_ = listener;
    tag_ = tag;
    copyLimited(text_, initialText ? initialText : "");
}

TextEntryField::~TextEntryField() = default;

// Copies at most kMaxTextLength bytes and always terminates, so target needs 256 bytes; a
// 300-character source keeps its first 255.
void TextEntryField::copyLimited(char* target, const char* source)
{
    std::size_t length = 0;
    while (length < kMaxTextLength && source[length] != '\0')
        ++length;
    std::memcpy(target, source, length);
    target[length] = '\0';
}

void TextEntryField::paint(PaintContext* context)
{
    // While the box is open it shows the text itself, so the readout is skipped but the dirty mark
    // is still cleared.
    if (!editBox_) {
        char shown[kTextBytes] = {};
        // The filter with data is used when both are set.
        if (filterWithData_)
            filterWithData_(text_, shown, userData());
        else if (filter_)
            filter_(text_, shown);
        else
            std::memcpy(shown, text_, kTextBytes);
        shown[kTextBytes - 1] = '\0';
        drawReadout(context, shown, nullptr);
    }
    markDirty(false);
}

void TextEntryField::handlePress(PaintContext* context, ViewPoint)
{
    if (!clickable_ || !context || (context->buttonState() & LeftButton) == 0)
        return;
    // A press on the field that already has focus leaves the open box alone.
    if (ownerFrame_ && ownerFrame_->focusChild() == this)
        return;
    // With EditOnDoubleClick a single press does nothing; only the second press of a double click
    // goes on.
    if ((readoutStyle() & EditOnDoubleClick) != 0 && !detectDoubleClick())
        return;
    if (ownerFrame_)
        ownerFrame_->setFocusChild(this);
    focusGained(context);
}

void TextEntryField::focusGained(PaintContext*)
{
    FrameWindow* window = ownerFrame_ ? ownerFrame_->frameWindow() : nullptr;
    // Without a window, or with a box already open, nothing happens, so a repeated call does no
    // harm.
    if (!window || editBox_)
        return;
    EditBoxLayout layout;
    // One pixel is added to right and bottom so the box covers the field's last column and row as
    // well.
    layout.rect = {bounds_.left, bounds_.top, bounds_.right + 1, bounds_.bottom + 1};
    layout.text = text_;
    layout.alignment = readoutAlignment();
    const int font = fonttable::validId(readoutFont());
    // The field height less 2, capped at the font's default size: a 20-pixel-high field whose font
    // default is 14 gets 14, a 10-pixel-high one gets 8.
    layout.fontHeight = std::min(bounds_.bottom - bounds_.top - 2, fonttable::kDefaultSize[font]);
    layout.fontFace = fonttable::kFace[font];
    editBox_ = window->createEditBox(layout, *this);
}

void TextEntryField::editBoxDone()
{
    focusLost(nullptr);
}

void TextEntryField::focusLost(PaintContext* context)
{
    // Only the focused field with an open box commits, so a second call returns here.
    if (!editBox_ || !ownerFrame_ || ownerFrame_->focusChild() != this)
        return;
    EditorFrame* frame = ownerFrame_;
    // Focus is released and the box destroyed before the listener runs, so a call made from inside
    // it fails the check above.
    frame->setFocusChild(nullptr);
    char old[kTextBytes];
    // old keeps the previous text so that the listener hears only of a real change.
    std::memcpy(old, text_, kTextBytes);
    copyLimited(text_, editBox_->text().c_str());
    editBox_.reset();

    std::unique_ptr<DrawingSurface> surface;
    std::unique_ptr<PaintContext> own;
    // Without a context, as from editBoxDone, a temporary one is built on the window's device
    // context for the listener call; the surface is null when there is no window.
    if (!context) {
        FrameWindow* window = frame->frameWindow();
        surface = window ? window->deviceContext() : nullptr;
        own = std::make_unique<PaintContext>(frame, surface.get(), window);
        context = own.get();
    }
    if (std::strcmp(old, text_) != 0 && listener_)
        listener_->controlChanged(context, this);
    // The temporary context goes before the surface it was built on.
    own.reset();
    surface.reset();
    markDirty(true);
    frame->handleMessage(this, "LooseFocus");
}

bool TextEntryField::editBoxColors(RgbaColor& text, RgbaColor& fill) const
{
    if (!editBox_)
        return false;
    text = readoutTextColor();
    fill = readoutFillColor();
    return true;
}

void TextEntryField::assignText(const char* text)
{
    if (!text)
        return;
    char limited[kTextBytes];
    copyLimited(limited, text);
    // An equal text leaves the dirty mark as it was.
    if (std::strcmp(limited, text_) == 0)
        return;
    std::memcpy(text_, limited, kTextBytes);
    markDirty(true);
}

void TextEntryField::copyText(char* buffer) const
{
    // Copies up to and including the terminator, at most 256 bytes since text_ is always limited
    // to 255 characters.
    if (buffer)
        std::memcpy(buffer, text_, std::strlen(text_) + 1);
}

void TextEntryField::setTextFilterWithData(TextFilterWithData filter, std::int32_t userData)
{
    filterWithData_ = filter;
    // The user data is shared with the readout's value formatter, so this also replaces what
    // setValueFormatterWithData stored.
    setUserData(userData);
}

void TextEntryField::setTextFilter(TextFilter filter)
{
    filter_ = filter;
}
