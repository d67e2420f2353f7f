// A progress bar on standard error, shown only on a terminal and only once a job has
// taken more than a second.
#pragma once

#include <chrono>
#include <cstdint>

class Progress {
public:
    explicit Progress(std::int64_t total);
    ~Progress();
    void update(std::int64_t done);

private:
    using Clock = std::chrono::steady_clock;

    std::int64_t total_;
    bool terminal_;
    bool shown_ = false;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
};
