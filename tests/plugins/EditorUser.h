// A user at a plug-in's editor on a GUI thread of its own, as while a host plays: the
// editor opens on the headless window system; then, until stopped, the user clicks and
// drags across it (shift held now and then), the host's GUI thread sets parameters and
// reads them and their texts back, and the editor is painted and idled. The editor is
// closed when the user stops. Everything the thread does goes through the effect's
// record, as a host's calls do.
#pragma once

#include "host/AEffect.h"
#include "platform/headless/HeadlessPlatform.h"

#include <atomic>
#include <thread>

class EditorUser {
public:
    // The platform must be the GUI platform while the user works (setGuiPlatform).
    EditorUser(AEffect& effect, HeadlessPlatform& platform);
    ~EditorUser();
    EditorUser(const EditorUser&) = delete;
    EditorUser& operator=(const EditorUser&) = delete;

    // Starts the GUI thread, and returns once the editor is open (or failed to open).
    void start();
    // Stops the GUI thread after its current round; the editor is closed. Answers the
    // rounds made, 0 when the editor did not open.
    int stop();
    // The rounds made so far.
    int rounds() const { return rounds_.load(std::memory_order_relaxed); }

private:
    void run();
    void round(int number, HeadlessWindow& window, std::int32_t width, std::int32_t height);

    AEffect& effect_;
    HeadlessPlatform& platform_;
    std::thread thread_;
    std::atomic<bool> opened_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<int> rounds_{0};
    int hostWindow_ = 0;
};
