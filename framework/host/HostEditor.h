// The editor as the effect's dispatcher sees it.
//
// Parameter changes reach it without any work on the thread that made them: the effect
// stores the value and sets the parameter's change flag (noteParameterChange), and the
// next idleTick, on the editor's thread, passes each changed parameter's current value
// to onParameterChanged before applyUpdate.
#pragma once

#include "ERect.h"
#include "VstKeyCode.h"

#include <atomic>
#include <cstdint>
#include <memory>

class EffectExtended;

class HostEditor {
public:
    explicit HostEditor(EffectExtended* effect);
    HostEditor(const HostEditor&) = delete;
    HostEditor& operator=(const HostEditor&) = delete;
    virtual ~HostEditor();

    virtual std::int32_t editorRect(ERect** rect)
    {
        if (rect)
            *rect = nullptr;
        return 0;
    }
    virtual std::int32_t openEditor(void* parentWindow)
    {
        parentWindow_ = parentWindow;
        return 0;
    }
    virtual void closeEditor() {}
    virtual void idleTick();
    virtual void applyUpdate() {}
    virtual void requestUpdate() { updatePending_.store(1, std::memory_order_release); }
    virtual std::int32_t handleKeyPress(VstKeyCode*) { return -1; }
    virtual std::int32_t handleKeyRelease(VstKeyCode*) { return -1; }
    virtual std::int32_t setDialMode(std::int32_t) { return 0; }
    virtual bool handleWheel(float) { return false; }
    // At idle, on the editor's thread: a parameter changed and now holds value.
    virtual void onParameterChanged(std::int32_t, float) {}
    // The window the open editor made inside its parent (an X window id or an HWND, as a
    // pointer); null while closed.
    virtual void* windowHandle() const { return nullptr; }

    // Called by the effect on any thread, the audio thread included, once a parameter's
    // value has changed: two flag stores, nothing else.
    void noteParameterChange(std::int32_t index)
    {
        if (index >= 0 && index < parameterCount_)
            changed_[index].store(true, std::memory_order_release);
        updatePending_.store(1, std::memory_order_release);
    }
    // Called by the effect on any thread when something the editor shows changed
    // without a parameter write: a flag store.
    void noteUpdate() { updatePending_.store(1, std::memory_order_release); }

    EffectExtended* effect() const { return effect_; }
    void* parentWindow() const { return parentWindow_; }
    bool updatePending() const { return updatePending_.load(std::memory_order_relaxed) != 0; }

protected:
    void clearUpdatePending() { updatePending_.store(0, std::memory_order_relaxed); }
    // Takes the update flag; when it was set, passes every parameter changed since the
    // last pass to onParameterChanged, in index order, and answers true.
    bool takeUpdate();

private:
    EffectExtended* effect_;
    void* parentWindow_ = nullptr;
    std::atomic<std::int32_t> updatePending_{0};
    std::int32_t parameterCount_;
    std::unique_ptr<std::atomic<bool>[]> changed_;
};
