// The native edit box over a frame window: an EDIT control subclassed so that Return
// and the loss of the focus reach the client, with its own font and fill brush.
#pragma once

#include "gui/FrameWindow.h"

#include <windows.h>

#include <memory>

class Win32EditBox : public EditBox {
public:
    // Opens the box in the frame window; null when it cannot be made.
    static std::unique_ptr<Win32EditBox> open(HWND frame, const EditBoxLayout& layout, EditBoxClient& client);
    ~Win32EditBox() override;
    Win32EditBox(const Win32EditBox&) = delete;
    Win32EditBox& operator=(const Win32EditBox&) = delete;

    std::string text() const override;

    // The box of an edit window; null for one that is not (or no longer) a box.
    static Win32EditBox* of(HWND edit);
    // Replaces the brush that paints the box's background and answers it.
    HBRUSH replaceFillBrush(COLORREF color);

private:
    Win32EditBox(HWND edit, HFONT font, EditBoxClient& client);
    static LRESULT CALLBACK procedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
    // Tells the client; false when the box was destroyed meanwhile.
    bool reportDone();

    HWND edit_;
    HFONT font_;
    HBRUSH fillBrush_ = nullptr;
    EditBoxClient& client_;
    bool* destroyed_ = nullptr;  // set by the destructor while the client is told
};
