// The editor as the effect's dispatcher sees it.
#pragma once

#include "ERect.h"
#include "VstKeyCode.h"

#include <atomic>
#include <cstdint>

class EffectExtended;

class HostEditor {
public:
    explicit HostEditor(EffectExtended* effect) : effect_(effect) {}
    HostEditor(const HostEditor&) = delete;
    HostEditor& operator=(const HostEditor&) = delete;
    virtual ~HostEditor() = default;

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
    virtual void idleTick()
    {
        if (updatePending_.exchange(0, std::memory_order_relaxed) != 0)
            applyUpdate();
    }
    virtual void applyUpdate() {}
    virtual void requestUpdate() { updatePending_.store(1, std::memory_order_relaxed); }
    virtual std::int32_t handleKeyPress(VstKeyCode*) { return -1; }
    virtual std::int32_t handleKeyRelease(VstKeyCode*) { return -1; }
    virtual std::int32_t setDialMode(std::int32_t) { return 0; }
    virtual bool handleWheel(float) { return false; }
    // Called by the effect's parameter setter after requestUpdate; only stores values.
    virtual void onParameterChanged(std::int32_t, float) { requestUpdate(); }

    EffectExtended* effect() const { return effect_; }
    void* parentWindow() const { return parentWindow_; }
    bool updatePending() const { return updatePending_.load(std::memory_order_relaxed) != 0; }

protected:
    void clearUpdatePending() { updatePending_.store(0, std::memory_order_relaxed); }

private:
    EffectExtended* effect_;
    void* parentWindow_ = nullptr;
    std::atomic<std::int32_t> updatePending_{0};
};
