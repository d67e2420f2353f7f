// A test editor that answers each request in a way a test can recognise.
#pragma once

#include "host/HostEditor.h"

#include <cstdint>

class ProbeEffect;

// Reads the effect's parameter 1 while closing and while being deleted, as an editor
// that saves its state would, and reports what it read to the host.
class ProbeEditor : public HostEditor {
public:
    explicit ProbeEditor(ProbeEffect* effect);
    ~ProbeEditor() override;

    std::int32_t editorRect(ERect** rect) override;
    std::int32_t openEditor(void* parentWindow) override;
    void closeEditor() override;
    void idleTick() override;
    // Answers the key record packed as character << 16 | virtual key << 8 | modifier;
    // a release answers the same, negated.
    std::int32_t handleKeyPress(VstKeyCode* key) override;
    std::int32_t handleKeyRelease(VstKeyCode* key) override;
    std::int32_t setDialMode(std::int32_t mode) override;

    static constexpr ERect kRect{0, 0, 120, 300};
    std::int32_t closes = 0;
    std::int32_t idles = 0;

private:
    ProbeEffect* probe_;
    ERect rect_ = kRect;
};
