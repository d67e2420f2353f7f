// The editor, where the plug-in has one and there is a window system (on Linux an X
// display that opens, on Windows always): opened in a window of the validator's and
// closed again and again, idled in between; opened twice without a close; closed twice;
// idled after it was closed; and idled while another thread changes parameters and an
// audio thread processes, as in a host. A plug-in that answers 0 to effEditOpen passes,
// with that said; the audio thread's output must be finite.
#include "CheckSupport.h"
#include "Checks.h"

#include "host/ERect.h"
#include "host/EffectOpcodes.h"
#include "platform/EditorParentWindow.h"
#include "platform/ProcessInfo.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace checksupport;

class EditorCheck final : public ValidationCheck {
public:
    std::string name() const override { return "editor"; }
    CheckOutcome run(const ValidationSettings& settings) override;
};

class EditorSession {
public:
    EditorSession(TestedPlugin& plugin, EditorParentWindow& window) : plugin_(plugin), window_(window) {}

    bool open()
    {
        ++opens_;
        const bool opened = plugin_.dispatch(effEditOpen, 0, 0, window_.handle()) != 0;
        refused_ = refused_ || !opened;
        return opened;
    }
    void close() { plugin_.dispatch(effEditClose); }
    // The window's events, then the editor's idle, a few milliseconds apart.
    void idle(int times)
    {
        for (int i = 0; i < times; ++i) {
            window_.handleEvents();
            plugin_.dispatch(effEditIdle);
            ++idles_;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void askRect()
    {
        ERect* rect = nullptr;
        plugin_.dispatch(effEditGetRect, 0, 0, &rect);
    }

    std::uint64_t opens() const { return opens_; }
    std::uint64_t idles() const { return idles_; }
    bool refused() const { return refused_; }

private:
    TestedPlugin& plugin_;
    EditorParentWindow& window_;
    std::uint64_t opens_ = 0;
    std::uint64_t idles_ = 0;
    bool refused_ = false;
};

CheckOutcome EditorCheck::run(const ValidationSettings& settings)
{
    CheckOutcome outcome;
    ValidationRandom random = ValidationRandom::forCheck(settings.seed, name());
    auto plugin = startedPlugin(settings);
    if (!plugin->hasEditor()) {
        outcome.skip("the plug-in has no editor");
        return outcome;
    }
    // Some plug-ins build their editor to tell its size, and fail badly without a
    // display: nothing is asked where there is no window system.
    if (!settings.editorWindow && !windowSystemAvailable()) {
        outcome.skip("no window system to open the editor in (no X display)");
        return outcome;
    }
    int width = 640;
    int height = 480;
    ERect* rect = nullptr;
    plugin->dispatch(effEditGetRect, 0, 0, &rect);
    if (rect && rect->right > rect->left && rect->bottom > rect->top && rect->right - rect->left <= 8192 &&
        rect->bottom - rect->top <= 8192) {
        width = rect->right - rect->left;
        height = rect->bottom - rect->top;
    }
    auto window = settings.editorWindow ? settings.editorWindow(width, height)
                                        : openEditorParentWindow(width, height, "fxhost validate");
    if (!window) {
        outcome.skip("no window system to open the editor in (no X display)");
        return outcome;
    }
    EditorSession editor(*plugin, *window);
    settings.noteWhere("opening and closing the editor");

    const std::int64_t cycles = settings.scaled(10, 2);
    for (std::int64_t cycle = 0; cycle < cycles; ++cycle) {
        editor.open();
        editor.idle(3);
        editor.askRect();
        editor.close();
    }
    // Twice without a close, then closed twice; idled after the close.
    settings.noteWhere("opening the editor twice, closing it twice, idling after");
    editor.open();
    editor.open();
    editor.idle(5);
    editor.close();
    editor.close();
    editor.idle(5);

    // Parameters changed from another thread while the editor idles.
    std::uint64_t changes = 0;
    std::uint64_t blocks = 0;
    const int count = parametersToVisit(*plugin);
    if (count > 0) {
        settings.noteWhere("idling the editor while other threads process and change parameters");
        editor.open();
        std::atomic<bool> done{false};
        const std::uint64_t threadSeed = random.next();
        const auto duration = std::chrono::milliseconds(static_cast<int>(std::min(4000.0, 400.0 * settings.work())));
        std::string audioProblem;
        std::uint64_t audioBlocks = 0;
        std::thread audio([&] {
            AudioBuffers buffers = buffersFor(*plugin, 512);
            ValidationRandom noise(threadSeed + 1);
            while (!done.load()) {
                buffers.fillInputsWithNoise(noise, 0.5f, 512);
                plugin->process(buffers.inputs(), buffers.outputs(), 512);
                ++audioBlocks;
                const std::string bad = buffers.nonFiniteOutput(plugin->outputCount(), 512);
                if (!bad.empty() && audioProblem.empty())
                    audioProblem = bad + " on the audio thread while the editor was open";
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        std::thread changer([&] {
            ValidationRandom own(threadSeed);
            const auto end = std::chrono::steady_clock::now() + duration;
            while (std::chrono::steady_clock::now() < end) {
                const auto index = static_cast<std::int32_t>(own.below(static_cast<std::uint32_t>(count)));
                plugin->setParameter(index, own.unit());
                plugin->parameter(index);
                ++changes;
                if (changes % 64 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            done.store(true);
        });
        while (!done.load())
            editor.idle(1);
        changer.join();
        audio.join();
        editor.idle(3);
        editor.close();
        if (!audioProblem.empty())
            outcome.fail(audioProblem);
        blocks = audioBlocks;
    }
    editor.idle(2);
    outcome.figure = counted(static_cast<std::uint64_t>(cycles), "open/close cycle") +
                     ", opened twice and closed twice, " + counted(editor.idles(), "idle") + ", " +
                     counted(changes, "parameter change") + " from another thread, " +
                     counted(blocks, "block") + " on an audio thread" +
                     (editor.refused() ? " (effEditOpen answered 0)" : "");
    return outcome;
}

}  // namespace

std::unique_ptr<ValidationCheck> makeEditorCheck()
{
    return std::make_unique<EditorCheck>();
}
