// A time limit per check for an isolated run's child: armed as a check starts, disarmed
// when it ends; a check still running at its limit ends the process the way a time limit
// does (SIGALRM, or the time-limit exit code on Windows), for the parent to report
// which check hung. A thread of its own watches, so a plug-in hanging in any call is caught.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class CheckWatchdog {
public:
    explicit CheckWatchdog(double seconds);
    ~CheckWatchdog();
    CheckWatchdog(const CheckWatchdog&) = delete;
    CheckWatchdog& operator=(const CheckWatchdog&) = delete;

    void arm();
    void disarm();

private:
    void watch();

    std::chrono::duration<double> limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool armed_ = false;
    bool ending_ = false;
    std::chrono::steady_clock::time_point deadline_;
    std::thread thread_;
};
