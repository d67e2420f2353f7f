#include "Progress.h"

#include "platform/ProcessInfo.h"

#include <cstdio>

Progress::Progress(std::int64_t total)
    : total_(total > 0 ? total : 1), terminal_(standardErrorIsTerminal()), start_(Clock::now()), lastDrawn_(start_)
{
}

Progress::~Progress()
{
    if (shown_)
        std::fprintf(stderr, "\r%60s\r", "");
}

void Progress::update(std::int64_t done)
{
    if (!terminal_)
        return;
    const Clock::time_point now = Clock::now();
    if (now - start_ < std::chrono::seconds(1) || now - lastDrawn_ < std::chrono::milliseconds(100))
        return;
    lastDrawn_ = now;
    shown_ = true;
    constexpr int kWidth = 40;
    const double fraction = done >= total_ ? 1.0 : static_cast<double>(done) / static_cast<double>(total_);
    const int filled = static_cast<int>(fraction * kWidth);
    char bar[kWidth + 1];
    for (int i = 0; i < kWidth; ++i)
        bar[i] = i < filled ? '#' : '.';
    bar[kWidth] = '\0';
    std::fprintf(stderr, "\r[%s] %3d%%", bar, static_cast<int>(fraction * 100.0));
    std::fflush(stderr);
}
