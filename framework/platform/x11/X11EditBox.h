// The single-line edit box on X11: a child window over the field, drawn by the software
// raster in the field's colours and font, with the keyboard focus while it is open (the
// focus goes back where it was when it closes). LineEditor holds the text and the key
// rules; this decodes X's keys and draws. Return, Escape and the loss of the focus tell
// the client.
#pragma once

#include "WindowImage.h"

#include "gui/FrameWindow.h"
#include "gui/LineEditor.h"

#include <X11/Xlib.h>

#include <memory>

class X11FrameWindow;

class X11EditBox final : public EditBox {
public:
    // Null when the window cannot be made.
    static std::unique_ptr<X11EditBox> open(X11FrameWindow& frame, const EditBoxLayout& layout,
                                            EditBoxClient& client);
    ~X11EditBox() override;
    X11EditBox(const X11EditBox&) = delete;
    X11EditBox& operator=(const X11EditBox&) = delete;

    std::string text() const override { return editor_.text(); }

    Window window() const { return window_; }
    // The frame's events for this box. Each may end with the client told, which usually
    // destroys the box: nothing may touch it after them.
    void key(XKeyEvent& event);
    void focusOut(const XFocusChangeEvent& event);
    void exposed() { draw(); }
    // The frame window goes first: the box forgets its windows.
    void detach() { frame_ = nullptr; }

private:
    X11EditBox(X11FrameWindow& frame, const EditBoxLayout& layout, EditBoxClient& client);
    void draw();

    X11FrameWindow* frame_;
    EditBoxLayout layout_;
    EditBoxClient& client_;
    LineEditor editor_;
    Window window_ = 0;
    Window previousFocus_ = 0;
    int previousRevert_ = RevertToParent;
    std::unique_ptr<WindowImage> image_;
};
