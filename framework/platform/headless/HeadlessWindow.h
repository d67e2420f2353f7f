// A frame window with no display: its pixels live in a surface a test reads back, and
// paints, presses, drops and its destruction by the host happen when a test says so.
#pragma once

#include "HeadlessEditBox.h"

#include "gui/FrameWindow.h"

#include <functional>
#include <memory>

class HeadlessPlatform;

class HeadlessWindow final : public FrameWindow {
public:
    HeadlessWindow(HeadlessPlatform& platform, std::unique_ptr<DrawingSurface> pixels, std::int32_t width,
                   std::int32_t height, FrameWindowClient& client, ViewPoint screenOrigin);
    ~HeadlessWindow() override;

    ViewPoint screenOrigin() const override { return origin_; }
    std::unique_ptr<DrawingSurface> deviceContext() override;
    bool enableDrops(bool enable) override;
    std::unique_ptr<EditBox> createEditBox(const EditBoxLayout& layout, EditBoxClient& client) override;
    void* nativeHandle() const override { return const_cast<HeadlessWindow*>(this); }

    // What a test does to the window.
    // A paint message for the rectangle (the whole window by default).
    void paint(const ViewRect& update);
    void paint() { paint({0, 0, width_, height_}); }
    // A button press at a window point: the platform's pointer moves there and its
    // buttons become buttons for the presses's first read.
    void press(ViewPoint point, int buttons);
    bool drop(const std::vector<std::string>& items, std::int32_t size, std::int32_t kind, ViewPoint point);
    // The host destroyed its own window, taking this one with it.
    void destroyByHost();
    // Whether a paint is waiting (set at creation and by invalidate).
    bool paintPending() const { return paintPending_; }
    void invalidate() { paintPending_ = true; }

    DrawingSurface& pixels() { return *pixels_; }
    RgbaColor pixel(std::int32_t x, std::int32_t y) const { return pixels_->pixel({x, y}); }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    bool dropsEnabled() const { return dropsEnabled_; }
    bool destroyed() const { return destroyed_; }
    HeadlessEditBox* editBox() const { return editBox_; }
    // The colours the frame gives the open edit box; false when it gives none.
    bool editBoxColors(RgbaColor& text, RgbaColor& fill) { return client_.editBoxColors(text, fill); }

private:
    HeadlessPlatform& platform_;
    std::unique_ptr<DrawingSurface> pixels_;
    std::int32_t width_;
    std::int32_t height_;
    FrameWindowClient& client_;
    ViewPoint origin_;
    bool paintPending_ = true;
    bool dropsEnabled_ = false;
    bool destroyed_ = false;
    HeadlessEditBox* editBox_ = nullptr;
};
