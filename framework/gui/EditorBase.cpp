/*
 * Implements the behaviour every editor shares. It keeps the editor rectangle, forwards keys and
 * wheel turns to the frame when there is one, and turns each parameter change into an update
 * request. idleTick handles the window's events, applies a pending update, then repaints dirty
 * views. serviceIdle throttles that same pass for controls that loop while the user drags, and
 * also gives the host its idle. inIdle_ is set around the host's idle so that idleTick does
 * nothing inside it.
 */
#include "EditorBase.h"

#include "EditorFrame.h"
#include "GuiPlatform.h"

#include "host/EffectExtended.h"

#include <atomic>

namespace {

constexpr std::uint32_t kIdleSleepMs = 4;
constexpr std::uint32_t kIdleSlackMs = 50;
constexpr std::uint32_t kIdleIntervalMs = 100;

// Kept per process, not per editor, so every editor reads the mode last set by any of them.
std::atomic<std::int32_t> processDialMode{0};

// Signed difference of two wrapping millisecond counts.
std::int32_t millisecondsUntil(std::uint32_t when, std::uint32_t now)
{
    // The unsigned subtraction wraps before the signed cast. With when = 5 and now = 0xFFFFFFFE
    // the result is 7, so a deadline just past the counter's wrap still counts as ahead.
    return static_cast<std::int32_t>(when - now);
}

}  // namespace

EditorBase::EditorBase(EffectExtended* effect) : HostEditor(effect)
{
    if (effect)
        effect->installEditor(this);
    // The first serviceIdle call after construction is due at once.
    nextIdleTime_ = guiPlatform().tickCount();
    guiPlatform().initializeThread();
}

EditorBase::~EditorBase()
{
    guiPlatform().uninitializeThread();
}

std::int32_t EditorBase::editorRect(ERect** rect)
{
    if (rect)
        *rect = &rect_;
    return 1;
}

std::int32_t EditorBase::openEditor(void* parentWindow)
{
    // A host that opens twice without closing would otherwise leave a frame and its
    // window behind.
    if (frame_)
        closeEditor();
    requestUpdate();
    HostEditor::openEditor(parentWindow);
    return 0;
}

void EditorBase::idleTick()
{
    // Does nothing while serviceIdle is inside the host's idle, so the pass is never nested in
    // itself.
    if (inIdle_)
        return;
    if (frame_)
        frame_->handleWindowEvents();
    if (takeUpdate())
        applyUpdate();
    if (frame_)
        frame_->repaintDirty();
}

std::int32_t EditorBase::handleKeyPress(VstKeyCode* key)
{
    return frame_ ? frame_->handleKeyPress(key) : -1;
}

std::int32_t EditorBase::handleKeyRelease(VstKeyCode* key)
{
    return frame_ ? frame_->handleKeyRelease(key) : -1;
}

std::int32_t EditorBase::setDialMode(std::int32_t mode)
{
    processDialMode.store(mode, std::memory_order_relaxed);
    return 1;
}

std::int32_t EditorBase::dialMode()
{
    return processDialMode.load(std::memory_order_relaxed);
}

bool EditorBase::handleWheel(float distance)
{
    return frame_ ? frame_->handleWheel(nullptr, {0, 0}, distance) : false;
}

void EditorBase::onParameterChanged(std::int32_t, float)
{
    requestUpdate();
}

void EditorBase::repaintAll(const ViewRect*)
{
    if (frame_)
        frame_->paintNow(nullptr);
}

void EditorBase::serviceIdle()
{
    GuiPlatform& platform = guiPlatform();
    std::uint32_t now = platform.tickCount();
    // Not yet due: sleep 4 ms, then run only when the deadline is at most 50 ms away. With 100 ms
    // left, 96 > 50 returns. With 30 ms left, 26 passes and the pass runs early.
    if (millisecondsUntil(nextIdleTime_, now) > 0) {
        platform.sleep(kIdleSleepMs);
        now += kIdleSleepMs;
        if (millisecondsUntil(nextIdleTime_, now) > static_cast<std::int32_t>(kIdleSlackMs))
            return;
    }
    idleTick();
    platform.dispatchOnePaint();
    // Counted from now plus any sleep. A pass at 1000 sets 1100, and the slack lets the next one
    // run from about 1050.
    nextIdleTime_ = now + kIdleIntervalMs;
    inIdle_ = true;
    if (effect())
        effect()->hostIdle();
    inIdle_ = false;
}

void EditorBase::beginEdit(std::int32_t index)
{
    if (effect())
        effect()->hostBeginEdit(index);
}

void EditorBase::endEdit(std::int32_t index)
{
    if (effect())
        effect()->hostEndEdit(index);
}

std::int32_t EditorBase::openAnswer()
{
    if (frame_ && frame_->parentWindow() && !frame_->frameWindow()) {
        closeEditor();
        return 0;
    }
    return 1;
}

void EditorBase::setEditorSize(std::int32_t width, std::int32_t height)
{
    // Height goes third and width fourth, each narrowed to 16 bits.
    rect_ = {0, 0, static_cast<std::int16_t>(height), static_cast<std::int16_t>(width)};
}

void* EditorBase::windowHandle() const
{
    return frame_ ? frame_->windowHandle() : nullptr;
}
