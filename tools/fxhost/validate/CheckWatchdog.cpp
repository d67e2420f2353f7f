/*
 * A watcher thread sleeps on a condition variable until armed, then waits for the deadline. arm()
 * sets a fresh deadline, while disarm() and the destructor wake the thread. A deadline that passes
 * while still armed ends the process.
 */
#include "CheckWatchdog.h"

#include "platform/AbnormalExit.h"

// thread_ is declared last, so the mutex, flags and condition variable exist before watch() runs.
CheckWatchdog::CheckWatchdog(double seconds) : limit_(seconds), thread_([this] { watch(); }) {}

CheckWatchdog::~CheckWatchdog()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void CheckWatchdog::arm()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        armed_ = true;
        deadline_ = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(limit_);
    }
    changed_.notify_all();
}

void CheckWatchdog::disarm()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        armed_ = false;
    }
    changed_.notify_all();
}

void CheckWatchdog::watch()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!ending_) {
        if (!armed_) {
            changed_.wait(lock);
            continue;
        }
        // A wake before the deadline loops back and rereads armed_ and deadline_, so re-arming
        // starts a new limit.
        if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ && !ending_ &&
            std::chrono::steady_clock::now() >= deadline_) {
            // Ends the process at once, from a thread of its own, as a time limit does.
            endAfterTimeLimit(0.0);
            changed_.wait(lock, [this] { return ending_; });
        }
    }
}
