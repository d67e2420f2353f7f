// The toolkit's system services on Windows.
#pragma once

#include "gui/GuiPlatform.h"

class Win32GuiPlatform : public GuiPlatform {
public:
    // Returns a 32-bit millisecond count, so it wraps after about 49.7 days; elapsed times are
    // safe to take by unsigned subtraction of two ticks, not by comparing them.
    std::uint32_t tickCount() override;
    void sleep(std::uint32_t milliseconds) override;
    std::uint32_t doubleClickTime() override;
    int buttonState() override;
    ViewPoint cursorPosition() override;
    // The parent comes as an untyped pointer so the platform-neutral interface can carry a native
    // window handle; width and height give the new frame's size.
    std::unique_ptr<FrameWindow> createFrameWindow(void* parent, std::int32_t width, std::int32_t height,
                                                   FrameWindowClient& client) override;
    void dispatchOnePaint() override;
    std::unique_ptr<PlatformBitmap> loadBitmap(std::int32_t resourceId) override;
    void initializeThread() override;
    void uninitializeThread() override;
    std::unique_ptr<DrawingRoutines> resolveDrawingRoutines() override;
};
