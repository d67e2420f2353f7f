// A progress line on standard error: a bar, the share done, the time taken and an estimate
// of the time left. Shown only on a terminal and only once a job has taken more than a
// second; finish() (or the destructor) erases it, so that what follows starts a clean line.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

class Progress {
public:
    explicit Progress(std::int64_t total);
    ~Progress();
    void update(std::int64_t done);
    void finish();

    // The line for a share done (0..1) after elapsed seconds, as it is drawn:
    // "[####....]  45%  0:12 elapsed, 0:15 left".
    static std::string line(double fraction, double elapsedSeconds);
    // "0:07", "12:34", "1:02:03".
    static std::string duration(double seconds);

private:
    using Clock = std::chrono::steady_clock;

    std::int64_t total_;
    bool terminal_;
    bool shown_ = false;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
};
