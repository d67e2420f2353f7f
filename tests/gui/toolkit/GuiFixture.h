// What the toolkit tests share: the headless platform over recording surfaces, an effect
// whose host calls are written down, and an editor base with a frame to put views in.
#pragma once

#include "RecordingSurface.h"

#include "gui/EditorBase.h"
#include "gui/EditorFrame.h"
#include "gui/GuiPlatform.h"
#include "gui/PaintContext.h"
#include "host/AEffect.h"
#include "host/EffectExtended.h"
#include "host/HostOpcodes.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/SurfaceView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A SurfaceView is unwrapped to the surface it draws on, recursively, so log lines carry the
// recording surface's name; any other surface is named "?".
inline std::string RecordingSurface::nameOf(const DrawingSurface& surface)
{
    if (const auto* view = dynamic_cast<const SurfaceView*>(&surface))
        return nameOf(view->target());
    const auto* recording = dynamic_cast<const RecordingSurface*>(&surface);
    return recording ? recording->name() : "?";
}

struct HostCallRecord {
    std::int32_t opcode;
    std::int32_t index;
    float opt;
};

// The host the test effect talks to: every call is kept; audioMasterIdle can run a hook.
struct RecordingHost {
    // These are static because the callback is a plain function pointer with no object to reach;
    // SetUp resets both before each test.
    static inline std::vector<HostCallRecord> calls;
    static inline void (*onIdle)() = nullptr;

    // Every call is recorded before it is answered. The version query answers 2400 and all else 0,
    // and an idle call runs onIdle when one is set.
    static VstIntPtr VST_CALL callback(AEffect*, std::int32_t opcode, std::int32_t index, VstIntPtr, void*,
                                       float opt)
    {
        calls.push_back({opcode, index, opt});
        if (opcode == audioMasterVersion)
            return 2400;
        if (opcode == audioMasterIdle && onIdle)
            onIdle();
        return 0;
    }
    // Just the opcodes, in call order.
    static std::vector<std::int32_t> opcodes()
    {
        std::vector<std::int32_t> list;
        for (const HostCallRecord& call : calls)
            list.push_back(call.opcode);
        return list;
    }
};

class GuiTestEffect final : public EffectExtended {
public:
    static constexpr std::int32_t kParameters = 4;

    GuiTestEffect() : EffectExtended(&RecordingHost::callback, 1, kParameters) {}

    // Indices outside 0..3 are ignored. A stored value is reported to the editor, when one exists,
    // as a change at that index.
    void setParameterValue(std::int32_t index, float value) override
    {
        if (index < 0 || index >= kParameters)
            return;
        values_[static_cast<std::size_t>(index)].store(value, std::memory_order_relaxed);
        if (editor())
            editor()->noteParameterChange(index);
    }
    float parameterValue(std::int32_t index) override
    {
        // Out-of-range reads give 0.
        return index < 0 || index >= kParameters ? 0.0f : values_[static_cast<std::size_t>(index)].load();
    }
    void processAdding(float**, float**, std::int32_t) override {}

private:
    std::array<std::atomic<float>, kParameters> values_{};
};

// An editor base that builds an empty frame of the given size when opened.
class BareEditor : public EditorBase {
public:
    // The size is set now, but the frame is only built when the editor opens.
    BareEditor(EffectExtended* effect, std::int32_t width, std::int32_t height) : EditorBase(effect)
    {
        setEditorSize(width, height);
    }
    // closeEditor nulls frame_, so calling it here after a test has already closed the editor
    // deletes nothing twice.
    ~BareEditor() override { closeEditor(); }

    std::int32_t openEditor(void* parent) override
    {
        EditorBase::openEditor(parent);
        // The frame covers the editor rectangle from 0,0, with the parent handle and this editor.
        frame_ = new EditorFrame({0, 0, rect_.right, rect_.bottom}, parent, this);
        return 1;
    }
    void closeEditor() override
    {
        delete frame_;
        frame_ = nullptr;
    }
    void onParameterChanged(std::int32_t index, float value) override
    {
        // Each change is recorded before the base class handles it.
        changes.push_back({index, value});
        EditorBase::onParameterChanged(index, value);
    }
    std::vector<std::pair<std::int32_t, float>> changes;
};

class GuiFixture : public ::testing::Test {
protected:
    // Bitmap IDs the loader knows, with their sizes.
    static constexpr std::int32_t kBackground = 128;  // 200 x 150
    static constexpr std::int32_t kToggleSkin = 129;  // 20 x 40: two 20 x 20 frames
    static constexpr std::int32_t kHandle = 130;      // 15 x 9
    static constexpr std::int32_t kSplash = 131;      // 180 x 120

    void SetUp() override
    {
        // These statics outlive a test, so they are reset before each one.
        RecordingHost::calls.clear();
        RecordingHost::onIdle = nullptr;
        RecordingSurface::keyedAvailable = true;
        setGuiPlatform(&platform);
    }
    void TearDown() override
    {
        // The effect goes first, and with it the editor and frame it owns, so their teardown runs
        // while the platform is still installed.
        effect.reset();
        setGuiPlatform(nullptr);
    }

    // An editor opened on a pretend host window, its window painted once.
    BareEditor& openEditor(std::int32_t width = 200, std::int32_t height = 150)
    {
        effect.reset(new GuiTestEffect());
        editor = new BareEditor(effect.get(), width, height);
        // The address of hostWindow serves as the parent handle. One paint message is sent so that
        // later idle ticks may repaint, and the log is then cleared so tests see only their own
        // calls.
        editor->openEditor(&hostWindow);
        window()->paint();
        log.clear();
        return *editor;
    }
    EditorFrame& frame() const { return *editor->frame(); }
    HeadlessWindow* window() const { return platform.lastWindow(); }
    // A context on the window, as the frame makes for an event.
    std::unique_ptr<PaintContext> context()
    {
        // The surface is kept in the fixture because the context receives only its raw pointer;
        // each call replaces the previous surface. Without a window, the context gets a null
        // surface and window.
        surface = window() ? window()->deviceContext() : nullptr;
        return std::make_unique<PaintContext>(editor ? editor->frame() : nullptr, surface.get(),
                                              window());
    }
    // The logged lines that contain all of the words.
    std::vector<std::string> linesWith(const std::string& word) const
    {
        // A line matches when it contains the string as one substring; the log order is kept.
        std::vector<std::string> lines;
        std::copy_if(log.begin(), log.end(), std::back_inserter(lines),
                     [&](const std::string& line) { return line.find(word) != std::string::npos; });
        return lines;
    }

    static std::unique_ptr<PlatformBitmap> loadBitmap(std::int32_t id, int* deleted)
    {
        static const std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> sizes = {
            {kBackground, {200, 150}}, {kToggleSkin, {20, 40}}, {kHandle, {15, 9}}, {kSplash, {180, 120}}};
        // An unknown ID yields no bitmap, which a SkinBitmap reports as 0 x 0. Each FakeBitmap is
        // handed the counter, and the bitmap lifetime test sees it go up by one when the last
        // reference goes.
        const auto found = sizes.find(id);
        if (found == sizes.end())
            return nullptr;
        return std::make_unique<FakeBitmap>(id, found->second.first, found->second.second, deleted);
    }

    // The members log and bitmapsDeleted are declared before platform, so they are built before it
    // and destroyed after it and its surfaces.
    CallLog log;
    int bitmapsDeleted = 0;
    // Every window surface is named "window" and writes to log, whatever size is asked for.
    HeadlessPlatform platform{[this](std::int32_t, std::int32_t) { return std::make_unique<RecordingSurface>("window", log); },
                              [this](std::int32_t id) { return loadBitmap(id, &bitmapsDeleted); }};
    int hostWindow = 0;
    std::unique_ptr<GuiTestEffect, EffectDeleter> effect;
    BareEditor* editor = nullptr;  // owned by the effect
    std::unique_ptr<DrawingSurface> surface;
};
