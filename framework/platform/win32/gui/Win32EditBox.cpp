/*
 * Creates an EDIT child over the frame, gives it a font, selects its text and limits its length,
 * then subclasses it so that Return and the loss of focus call the client's editBoxDone. The box's
 * pointer lives in the window's user data, which procedure reads on each message. The client may
 * destroy the box while it is being told, so reportDone watches a flag that the destructor sets,
 * and procedure then leaves the box alone.
 */
#include "Win32EditBox.h"

#include "host/ModuleState.h"

namespace {

// The EDIT class's own procedure; one box is open at a time.
WNDPROC previousEditProcedure = nullptr;

DWORD styleFor(std::int32_t alignment)
{
    DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    // Alignment 2 is right, 0 is left (the EDIT default) and any other value is centred.
    if (alignment == 2)
        style |= ES_RIGHT;
    else if (alignment != 0)
        style |= ES_CENTER;
    return style;
}

}  // namespace

std::unique_ptr<Win32EditBox> Win32EditBox::open(HWND frame, const EditBoxLayout& layout, EditBoxClient& client)
{
    const ViewRect& r = layout.rect;
    HWND edit = CreateWindowExA(0, "EDIT", layout.text.c_str(), styleFor(layout.alignment), r.left, r.top, r.width(),
                                r.height(), frame, nullptr, static_cast<HINSTANCE>(moduleInstance), nullptr);
    if (!edit)
        return nullptr;
    HFONT font = CreateFontA(layout.fontHeight, 0, 0, 0, 400, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_STRING_PRECIS,
                             CLIP_STROKE_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, layout.fontFace.c_str());
    std::unique_ptr<Win32EditBox> box(new Win32EditBox(edit, font, client));
    // The pointer is set before the subclass goes in, so procedure can find the box from the first
    // message it handles.
    SetWindowLongPtrA(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(box.get()));
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // 255 characters plus the terminator fit the 256-byte buffer that text() reads into.
    SendMessageA(edit, EM_LIMITTEXT, 255, 0);
    SetFocus(edit);
    previousEditProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32EditBox::procedure)));
    return box;
}

Win32EditBox::Win32EditBox(HWND edit, HFONT font, EditBoxClient& client) : edit_(edit), font_(font), client_(client)
{
}

Win32EditBox::~Win32EditBox()
{
    // Tells a reportDone further up the stack that the box is gone, so it answers false and
    // procedure stops using it.
    if (destroyed_)
        *destroyed_ = true;
    // Messages of the window's own destruction (the loss of the focus) go to the
    // EDIT class alone.
    SetWindowLongPtrA(edit_, GWLP_USERDATA, 0);
    DestroyWindow(edit_);
    if (font_)
        DeleteObject(font_);
    if (fillBrush_)
        DeleteObject(fillBrush_);
}

std::string Win32EditBox::text() const
{
    char text[256];
    const int length = GetWindowTextA(edit_, text, sizeof(text));
    // GetWindowTextA answers 0 both for empty text and for a failure, and either way the result is
    // an empty string.
    return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

Win32EditBox* Win32EditBox::of(HWND edit)
{
    return reinterpret_cast<Win32EditBox*>(GetWindowLongPtrA(edit, GWLP_USERDATA));
}

HBRUSH Win32EditBox::replaceFillBrush(COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    if (fillBrush_)
        DeleteObject(fillBrush_);
    fillBrush_ = brush;
    return brush;
}

bool Win32EditBox::reportDone()
{
    // The flag lives on this call's stack. outer belongs to an enclosing reportDone, when the
    // client's call re-entered procedure, and it is chained on so that the outer call also learns
    // of the destruction.
    bool destroyed = false;
    bool* outer = destroyed_;
    destroyed_ = &destroyed;
    client_.editBoxDone();
    if (destroyed) {
        if (outer)
            *outer = true;
        return false;
    }
    destroyed_ = outer;
    return true;
}

LRESULT CALLBACK Win32EditBox::procedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Taken first: the box and the window may be gone after the client is told.
    const WNDPROC previous = previousEditProcedure;
    Win32EditBox* box = of(edit);
    switch (message) {
    case WM_GETDLGCODE:
        // Return and every other key stay with the box inside dialogs.
        return DLGC_WANTALLKEYS;
    case WM_KILLFOCUS:
        // Returning 0 keeps the message from the EDIT procedure when the window it belongs to no
        // longer exists.
        if (box && !box->reportDone())
            return 0;
        break;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN && box && !box->reportDone())
            return 0;
        break;
    default:
        break;
    }
    return CallWindowProcA(previous, edit, message, wParam, lParam);
}
