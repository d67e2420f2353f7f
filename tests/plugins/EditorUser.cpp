/*
 * Drives a plug-in editor from a GUI thread of its own. start spawns the thread, which opens the
 * editor through the dispatcher, signals ready, then runs rounds until stop sets stopping_, and
 * closes the editor on that same thread. Each round derives a click point from its number, scripts
 * a press, drag and release on the headless platform, writes and reads back one parameter, paints
 * every third round and idles.
 */
#include "EditorUser.h"

#include "gui/ButtonState.h"
#include "host/ERect.h"
#include "host/EffectOpcodes.h"

#include <cstdint>

namespace {

// The values the host's GUI thread writes, in turn.
constexpr float kWritten[] = {0.0f, 0.3f, 1.0f, 0.55f, 0.8f};

// A fixed sequence of points spread over the editor: the same run every time.
std::uint32_t nextRandom(std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

}  // namespace

EditorUser::EditorUser(AEffect& effect, HeadlessPlatform& platform) : effect_(effect), platform_(platform) {}

EditorUser::~EditorUser()
{
    stop();
}

void EditorUser::start()
{
    std::atomic<bool> ready{false};
    // ready is a local of start; the thread stores it once, and start waits for that store before
    // returning.
    thread_ = std::thread([this, &ready] {
        opened_.store(effect_.dispatcher(&effect_, effEditOpen, 0, 0, &hostWindow_, 0.0f) != 0);
        ready.store(true);
        if (opened_.load())
            run();
        // Sent even when the open failed.
        effect_.dispatcher(&effect_, effEditClose, 0, 0, nullptr, 0.0f);
    });
    while (!ready.load())
        std::this_thread::yield();
}

int EditorUser::stop()
{
    stopping_.store(true);
    if (thread_.joinable())
        thread_.join();
    // A failed open answers 0 whatever rounds_ holds.
    return opened_.load() ? rounds_.load() : 0;
}

void EditorUser::run()
{
    ERect* rect = nullptr;
    effect_.dispatcher(&effect_, effEditGetRect, 0, 0, &rect, 0.0f);
    HeadlessWindow* window = platform_.lastWindow();
    // With no rectangle or no window, no round runs and rounds_ stays 0.
    if (!rect || !window)
        return;
    const std::int32_t width = rect->right - rect->left;
    const std::int32_t height = rect->bottom - rect->top;
    for (int number = 0; !stopping_.load(); ++number) {
        round(number, *window, width, height);
        rounds_.store(number + 1, std::memory_order_relaxed);
    }
}

void EditorUser::round(int number, HeadlessWindow& window, std::int32_t width, std::int32_t height)
{
    // The seed comes from the round number alone. Round 0 seeds 0, and its first draw is
    // 1013904223 >> 8 = 3960563, so x is 263 in a 300-wide editor.
    std::uint32_t random = static_cast<std::uint32_t>(number) * 2654435761u;
    const ViewPoint at{static_cast<std::int32_t>(nextRandom(random) % static_cast<std::uint32_t>(width)),
                       static_cast<std::int32_t>(nextRandom(random) % static_cast<std::uint32_t>(height))};
    const ViewPoint origin = window.screenOrigin();
    const ViewPoint pressed{origin.x + at.x, origin.y + at.y};
    const ViewPoint dragged{pressed.x + 3, pressed.y - 17};
    // Rounds 3, 7, 11 and so on hold shift as well.
    const int buttons = number % 4 == 3 ? LeftButton | ShiftKey : LeftButton;
    // A fader's drag loop reads the button down twice, moving, then finds it up.
    platform_.script({{buttons, pressed}, {buttons, dragged}, {0, dragged}});
    window.press(at, buttons);
    platform_.setButtons(0);

    if (effect_.numParams > 0) {
        const std::int32_t index = number % effect_.numParams;
        // The index cycles over the parameters, and the value cycles through the five in kWritten.
        effect_.setParameter(&effect_, index, kWritten[number % 5]);
        effect_.getParameter(&effect_, index);
        char text[64] = {};
        effect_.dispatcher(&effect_, effGetParamDisplay, index, 0, text, 0.0f);
    }
    if (number % 3 == 0)
        window.paint();
    effect_.dispatcher(&effect_, effEditIdle, 0, 0, nullptr, 0.0f);
}
