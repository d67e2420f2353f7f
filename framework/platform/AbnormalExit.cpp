/*
 * Keeps a fixed table of paths that signal handlers can read without allocating. list claims a
 * free slot and publishes the path, forget withdraws it, and takeEach hands each published path to
 * an action once. The first removeOnAbnormalExit call stores the program name and installs the
 * platform handlers, which read the table through takeEach, programName and reportsCrashes.
 */
#include "platform/AbnormalExit.h"

#include "platform/AbnormalExitHandlers.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace abnormalexit {
namespace {

constexpr int kSlots = 8;
constexpr std::size_t kPathBytes = 4096;

struct Slot {
    std::atomic<bool> claimed{false};  // taken by a writer, path maybe incomplete
    std::atomic<bool> listed{false};   // path complete
    char path[kPathBytes];
};

Slot slots[kSlots];
char program[64] = "program";  // set once, before the handlers exist
std::atomic<bool> crashReports{true};

bool list(const std::string& path)
{
    // The path and its terminator must fit, so a path of 4096 characters is refused.
    if (path.size() >= kPathBytes)
        return false;
    for (Slot& slot : slots) {
        bool expected = false;
        // The compare-exchange gives a slot to only one of several threads listing at once.
        if (!slot.claimed.compare_exchange_strong(expected, true))
            continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        // The release comes after the copy, so a handler that sees listed also sees the whole
        // path.
        slot.listed.store(true, std::memory_order_release);
        return true;
    }
    return false;
}

void forget(const std::string& path)
{
    for (Slot& slot : slots) {
        if (slot.listed.load(std::memory_order_acquire) && path == slot.path) {
            slot.listed.store(false, std::memory_order_release);
            // listed is cleared before claimed, so the slot leaves the handlers' view before
            // another writer can claim it.
            slot.claimed.store(false, std::memory_order_release);
            return;
        }
    }
}

}  // namespace

void takeEach(void (*action)(const char* path))
{
    for (Slot& slot : slots) {
        // Whoever clears the flag first acts: a second signal finds nothing to do twice.
        if (slot.listed.exchange(false, std::memory_order_acq_rel))
            action(slot.path);
    }
}

const char* programName()
{
    return program;
}

bool reportsCrashes()
{
    return crashReports.load();
}

}  // namespace abnormalexit

bool removeOnAbnormalExit(const std::string& path, const char* programName)
{
    static std::atomic<bool> installed{false};
    // exchange lets only the first caller install the handlers.
    if (!installed.exchange(true)) {
        // At most 63 bytes are copied, and the last byte keeps its zero from the initializer, so
        // the name stays terminated.
        std::strncpy(abnormalexit::program, programName, sizeof abnormalexit::program - 1);
        abnormalexit::installHandlers();
    }
    return abnormalexit::list(path);
}

void forgetOnAbnormalExit(const std::string& path)
{
    abnormalexit::forget(path);
}

void leaveCrashReportsToParent()
{
    abnormalexit::crashReports.store(false);
}

void endAfterTimeLimit(double seconds)
{
    // The thread is detached, so nothing waits for it, and endForTimeLimit does not return.
    std::thread([seconds] {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        abnormalexit::endForTimeLimit();
    }).detach();
}
