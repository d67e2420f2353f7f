// The editor frame's child window on Windows: a window of the library's own class that
// reports paints, presses and its destruction to its client, with OLE drops and the
// native edit box.
#pragma once

#include "gui/FrameWindow.h"

#include <windows.h>

#include <memory>

class DropTarget;

class Win32FrameWindow : public FrameWindow {
public:
    // A width x height child of parent at (0, 0); null when it cannot be made.
    static std::unique_ptr<Win32FrameWindow> create(HWND parent, std::int32_t width, std::int32_t height,
                                                    FrameWindowClient& client);
    ~Win32FrameWindow() override;
    Win32FrameWindow(const Win32FrameWindow&) = delete;
    Win32FrameWindow& operator=(const Win32FrameWindow&) = delete;

    ViewPoint screenOrigin() const override;
    std::unique_ptr<DrawingSurface> deviceContext() override;
    bool enableDrops(bool enable) override;
    std::unique_ptr<EditBox> createEditBox(const EditBoxLayout& layout, EditBoxClient& client) override;
    void* nativeHandle() const override { return window_; }

private:
    explicit Win32FrameWindow(FrameWindowClient& client);
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    // Revokes the drops and lets go of the window, which is being destroyed.
    void detachWindow();

    FrameWindowClient& client_;
    HWND window_ = nullptr;
    DropTarget* dropTarget_ = nullptr;
};
