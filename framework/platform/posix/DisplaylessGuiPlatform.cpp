// The GUI platform of builds without a window system: a real clock and sleep, no
// windows (an editor then works on its values alone), and the bitmaps built into the
// library where the software raster is there to draw them.
#include "platform/BuildGuiPlatform.h"

#include "gui/GuiPlatform.h"

#include "LibraryBitmaps.h"
#include "MonotonicClock.h"

namespace {

class DisplaylessGuiPlatform final : public GuiPlatform {
public:
    std::uint32_t tickCount() override { return monotonicMilliseconds(); }
    void sleep(std::uint32_t milliseconds) override { sleepMilliseconds(milliseconds); }
    std::uint32_t doubleClickTime() override { return 500; }
    int buttonState() override { return 0; }
    ViewPoint cursorPosition() override { return {}; }
    std::unique_ptr<FrameWindow> createFrameWindow(void*, std::int32_t, std::int32_t, FrameWindowClient&) override
    {
        return nullptr;
    }
    void dispatchOnePaint() override {}
    std::unique_ptr<PlatformBitmap> loadBitmap(std::int32_t resourceId) override
    {
        return loadLibraryBitmap(resourceId);
    }
    void initializeThread() override {}
    void uninitializeThread() override {}
    std::unique_ptr<DrawingRoutines> resolveDrawingRoutines() override { return nullptr; }
};

}  // namespace

GuiPlatform& buildGuiPlatform()
{
    static DisplaylessGuiPlatform platform;
    return platform;
}
