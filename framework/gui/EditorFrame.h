// The root of an editor's picture: a view that owns a child window in the host's window,
// the backdrop, the child views and at most one modal and one focus child. It turns the
// window's paints and presses into view calls, routes keys, wheel turns and drops,
// repaints what changed when the editor idles, and relays parameter gestures to the
// effect for host automation. No double buffering: the backdrop, then the children,
// paint straight into the window.
#pragma once

#include "FrameWindow.h"
#include "GuiPlatform.h"
#include "ViewBase.h"

#include <memory>
#include <vector>

class SkinBitmap;

class EditorFrame : public ViewBase, private FrameWindowClient {
public:
    // Bounds with top-left (0, 0). With a null parent no window is made and nothing is
    // ever painted; the editor still works on its values.
    EditorFrame(const ViewRect& bounds, void* parentWindow, EditorBase* editor);
    ~EditorFrame() override;

    void paint(PaintContext* context) override;
    void paintRegion(PaintContext* context, const ViewRect& rect) override;
    void handlePress(PaintContext* context, ViewPoint point) override;
    void refresh(PaintContext* context) override;
    std::int32_t handleKeyPress(VstKeyCode* key) override;
    std::int32_t handleKeyRelease(VstKeyCode* key) override;
    bool acceptDrop(const char* const* items, std::int32_t size, std::int32_t kind, ViewPoint point) override;
    bool handleWheel(PaintContext* context, ViewPoint point, float distance) override;
    EditorBase* ownerEditor() const override;

    virtual bool addChild(ViewBase* view);
    virtual bool removeChild(ViewBase* view, bool release);
    virtual bool removeAllChildren(bool release);
    virtual bool hasChild(ViewBase* view) const;
    virtual std::int32_t childCount() const;
    virtual ViewBase* childAt(std::int32_t index) const;

    void setBackdrop(SkinBitmap* backdrop);
    SkinBitmap* backdrop() const { return backdrop_; }
    // Refused when a view is given and a modal child exists already.
    bool setModalChild(ViewBase* view);
    ViewBase* modalChild() const { return modalChild_; }
    ViewBase* focusChild() const { return focusChild_; }
    // The previous focus child, if any, loses the focus (even when it is the same view).
    void setFocusChild(ViewBase* view);
    void* windowHandle() const { return window_ ? window_->nativeHandle() : nullptr; }
    FrameWindow* frameWindow() const { return window_.get(); }
    void* parentWindow() const { return parentWindow_; }
    bool isOpen() const { return open_; }
    bool firstPaintPending() const { return firstPaintPending_; }

    void beginParameterEdit(std::int32_t index);
    void endParameterEdit(std::int32_t index);
    // Paints one of the children, or for anything else the whole frame, at once.
    void paintNow(ViewBase* view);
    // The editor's idle repaint: what needs it, once the window has had its first paint.
    void repaintDirty();
    // The window's pending events, where the platform leaves them to the idle.
    void handleWindowEvents();
    void serviceIdle();
    // System milliseconds; 0 without an editor.
    std::uint32_t tickCount() const;
    ViewBase* viewUnderCursor() const;
    void cursorInFrame(ViewPoint& point) const;
    bool enableDrops(bool enable);

private:
    void windowDestroyed() override;
    void windowPaint(DrawingSurface& surface, const ViewRect& update) override;
    void windowPress(DrawingSurface& surface, ViewPoint point) override;
    bool editBoxColors(RgbaColor& text, RgbaColor& fill) override;
    bool windowDrop(const std::vector<std::string>& items, std::int32_t size, std::int32_t kind,
                    ViewPoint point) override;

    bool anythingToRepaint() const;

    EditorBase* editor_;
    void* parentWindow_;
    SkinBitmap* backdrop_ = nullptr;
    std::vector<ViewBase*> children_;
    ViewBase* modalChild_ = nullptr;
    ViewBase* focusChild_ = nullptr;
    bool firstPaintPending_ = true;
    bool open_ = true;
    bool dropActive_ = false;
    std::unique_ptr<FrameWindow> window_;
    std::unique_ptr<DrawingRoutines> routines_;
};
