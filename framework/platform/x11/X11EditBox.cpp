/*
 * Implements the edit box as a child X window of the frame, drawn through a WindowImage. open
 * builds the box, gives up when the window or image could not be made, and draws it once; the
 * constructor creates and maps the window under an error trap and takes the keyboard focus,
 * remembering the previous focus for the destructor. key turns an X key event into a LineEditor
 * key or character and then either tells the client the edit is done or redraws; focusOut tells
 * the client on a real loss of focus. draw repaints the whole box each time: fill, text scrolled
 * to keep the caret visible, then the inverted selection or a one-pixel caret.
 */
#include "X11EditBox.h"

#include "X11FrameWindow.h"
#include "XErrorTrap.h"

#include "platform/raster/RasterSurface.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

// Pixels kept between the box's edges and the text or caret.
constexpr std::int32_t kMargin = 1;

// The editing key of a key symbol; false for one the box ignores (characters are
// handled apart).
bool editingKey(KeySym symbol, LineKey& key)
{
    switch (symbol) {
    case XK_BackSpace:
        key = LineKey::backspace;
        return true;
    case XK_Delete:
    case XK_KP_Delete:
        key = LineKey::del;
        return true;
    case XK_Left:
    case XK_KP_Left:
        key = LineKey::left;
        return true;
    case XK_Right:
    case XK_KP_Right:
        key = LineKey::right;
        return true;
    case XK_Home:
    case XK_KP_Home:
        key = LineKey::home;
        return true;
    case XK_End:
    case XK_KP_End:
        key = LineKey::end;
        return true;
    case XK_Return:
    case XK_KP_Enter:
        key = LineKey::enter;
        return true;
    case XK_Escape:
        key = LineKey::escape;
        return true;
    default:
        return false;
    }
}

}  // namespace

std::unique_ptr<X11EditBox> X11EditBox::open(X11FrameWindow& frame, const EditBoxLayout& layout,
                                             EditBoxClient& client)
{
    // An empty rectangle is refused before any window is made.
    if (layout.rect.isEmpty())
        return nullptr;
    // Constructed with new because the constructor is private and make_unique cannot reach it.
    std::unique_ptr<X11EditBox> box(new X11EditBox(frame, layout, client));
    // A failed window creation leaves window_ 0; an unsupported visual leaves the image invalid.
    if (!box->window_ || !box->image_ || !box->image_->valid())
        return nullptr;
    box->draw();
    return box;
}

X11EditBox::X11EditBox(X11FrameWindow& frame, const EditBoxLayout& layout, EditBoxClient& client)
    : frame_(&frame), layout_(layout), client_(client), editor_(layout.text)
{
    Display* display = frame.display();
    // The trap catches errors that XCreateWindow raises asynchronously, such as a parent that is
    // gone.
    XErrorTrap trap(display);
    XSetWindowAttributes attributes{};
    // No background, so the server does not clear the window before the image covers it.
    attributes.background_pixmap = None;
    // These masks supply the KeyPress, FocusOut and Expose events that the frame routes to this
    // box.
    attributes.event_mask = KeyPressMask | FocusChangeMask | ExposureMask;
    const ViewRect& r = layout.rect;
    window_ = XCreateWindow(display, frame.window(), r.left, r.top, static_cast<unsigned>(r.width()),
                            static_cast<unsigned>(r.height()), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWBackPixmap | CWEventMask, &attributes);
    if (trap.failed()) {
        window_ = 0;
        return;
    }
    image_ = std::make_unique<WindowImage>(display, window_, frame.visual(), frame.depth(), r.width(), r.height());
    XMapRaised(display, window_);
    // Read before the focus moves, so the destructor can restore it.
    XGetInputFocus(display, &previousFocus_, &previousRevert_);
    XSetInputFocus(display, window_, RevertToParent, CurrentTime);
}

X11EditBox::~X11EditBox()
{
    // A detached box belongs to a frame whose display is closed, so no X call may be made.
    if (!frame_)
        return;
    // The frame is told first so that it no longer routes events to this box.
    frame_->editBoxGone();
    Display* display = frame_->display();
    XErrorTrap trap(display);
    // The image and its graphics context go before the window they were made for.
    image_.reset();
    if (window_) {
        // The focus goes back to where it was, if that window is still there.
        if (previousFocus_ != None && previousFocus_ != window_)
            XSetInputFocus(display, previousFocus_, previousRevert_, CurrentTime);
        XDestroyWindow(display, window_);
    }
}

void X11EditBox::key(XKeyEvent& event)
{
    char characters[8] = {};
    KeySym symbol = NoSymbol;
    // XLookupString yields both the key symbol and the characters with modifiers applied; count is
    // the number of bytes written.
    const int count = XLookupString(&event, characters, sizeof(characters), &symbol, nullptr);
    const bool shift = (event.state & ShiftMask) != 0;
    LineKey key = LineKey::character;
    bool changed = false;
    // Editing keys take precedence; otherwise only a single-byte character is typed, and keys
    // producing none or several bytes are ignored.
    if (editingKey(symbol, key))
        changed = editor_.press(key, 0, shift);
    else if (count == 1)
        changed = editor_.press(LineKey::character, characters[0]);
    // Telling the client usually destroys this box, so the method returns at once without touching
    // any member.
    if (editor_.done()) {
        client_.editBoxDone();
        return;
    }
    if (changed)
        draw();
}

void X11EditBox::focusOut(const XFocusChangeEvent& event)
{
    // Grabs and the pointer moving in and out of a child do not take the focus away.
    if (event.mode == NotifyGrab || event.mode == NotifyUngrab || event.detail == NotifyInferior ||
        event.detail == NotifyPointer)
        return;
    client_.editBoxDone();
}

void X11EditBox::draw()
{
    if (!frame_ || !image_ || !image_->valid())
        return;
    RgbaColor textColor = BlackColor;
    RgbaColor fill = WhiteColor;
    // The frame may replace the default black text on white.
    frame_->editBoxColors(textColor, fill);
    const std::unique_ptr<DrawingSurface> surface = image_->surface();
    const ViewRect bounds = image_->canvas().bounds();
    surface->setBrush(fill);
    surface->fillRect(bounds);

    FontSpec font;
    font.height = -layout_.fontHeight;
    font.face = layout_.fontFace;
    surface->setFont(font);
    surface->setBackgroundOpaque(false);
    const std::string& text = editor_.text();
    const std::int32_t width = surface->textWidth(text);
    const std::int32_t caretOffset = surface->textWidth(text.substr(0, editor_.caret()));
    std::int32_t left = kMargin;
    // Alignment 1 centres and 2 right-aligns; e.g. a text 40 wide in a box 100 wide starts at 30
    // centred and at 59 right-aligned.
    if (layout_.alignment == 1)
        left = (bounds.width() - width) / 2;
    else if (layout_.alignment == 2)
        left = bounds.width() - kMargin - width;
    // A text wider than the box scrolls so that the caret stays in view.
    if (left + caretOffset > bounds.width() - kMargin - 1)
        left = bounds.width() - kMargin - 1 - caretOffset;
    if (left + caretOffset < kMargin)
        left = kMargin - caretOffset;
    const ViewRect line{left, bounds.top, left + width + 1, bounds.bottom};
    surface->setTextColor(textColor);
    surface->drawText(text, line, TextAlign::left);

    if (editor_.hasSelection()) {
        // The selection inverted: fill in the text colour, the text over it in the fill's.
        const std::int32_t from = left + surface->textWidth(text.substr(0, editor_.selectionStart()));
        const std::int32_t to = left + surface->textWidth(text.substr(0, editor_.selectionEnd()));
        // Clipped to the box so a selection scrolled partly out of view is not filled beyond it.
        const ViewRect selection = ViewRect{from, bounds.top + 1, to, bounds.bottom - 1}.intersect(bounds);
        surface->setBrush(textColor);
        surface->fillRect(selection);
        // The second draw only repaints the text inside the selection, in the fill colour; the
        // clip is then reset to the whole box.
        surface->setClipRect(selection);
        surface->setTextColor(fill);
        surface->drawText(text, line, TextAlign::left);
        surface->setClipRect(bounds);
    } else {
        // The caret is one pixel wide and inset one pixel from the top and bottom.
        const std::int32_t x = left + caretOffset;
        surface->setBrush(textColor);
        surface->fillRect(ViewRect{x, bounds.top + 1, x + 1, bounds.bottom - 1}.intersect(bounds));
    }
}
