// What every bitmap editor shares: the editor rectangle from the background bitmap,
// the frame while open, the idle pass that repaints changed controls, and a
// rate-limited idle for controls to call while the user drags.
#pragma once

#include "ViewRect.h"

#include "host/ERect.h"
#include "host/HostEditor.h"

#include <cstdint>

class EditorFrame;

class EditorBase : public HostEditor {
public:
    // Installs itself as the effect's editor (which sets the has-editor flag); the
    // effect owns it from then on.
    explicit EditorBase(EffectExtended* effect);
    ~EditorBase() override;

    std::int32_t editorRect(ERect** rect) override;
    // Subclasses call this first, then build their frame and answer 1. An editor that is
    // open already is closed first.
    std::int32_t openEditor(void* parentWindow) override;
    void idleTick() override;
    std::int32_t handleKeyPress(VstKeyCode* key) override;
    std::int32_t handleKeyRelease(VstKeyCode* key) override;
    std::int32_t setDialMode(std::int32_t mode) override;
    bool handleWheel(float distance) override;
    void* windowHandle() const override;

    // Changed parameters arrive here at idle; subclasses assign the values to their
    // controls (while the frame exists).
    void onParameterChanged(std::int32_t index, float value) override;
    // Paints everything at once; nothing while closed.
    virtual void repaintAll(const ViewRect* rect);
    // Called once per pass of a drag loop: runs the idle pass, one pending paint and the
    // host's idle about every 50 ms, sleeping 4 ms per call in between.
    virtual void serviceIdle();

    // The user's gesture on a parameter, for host automation.
    void beginEdit(std::int32_t index);
    void endEdit(std::int32_t index);

    EditorFrame* frame() const { return frame_; }
    const ERect& rect() const { return rect_; }
    bool inIdle() const { return inIdle_; }
    static std::int32_t dialMode();

protected:
    // Sets the rectangle to (0, 0, height, width).
    void setEditorSize(std::int32_t width, std::int32_t height);
    // What openEditor answers once the frame is built: 1; or 0, with the editor closed
    // again, when the host gave a window but the frame's could not be made in it (no
    // display, a window id that is no window). The effect goes on without its editor.
    std::int32_t openAnswer();

    ERect rect_{0, 0, 0, 0};
    EditorFrame* frame_ = nullptr;

private:
    std::uint32_t nextIdleTime_;
    bool inIdle_ = false;
};
