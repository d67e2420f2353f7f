/*
 * Draws and erases a one-line progress display on standard error. The constructor fixes the total
 * (at least 1, so the share never divides by zero), records whether standard error is a terminal,
 * and notes the start time. update() redraws at most every 100 ms, and only after the first
 * second, building the text through line() and duration(). finish(), which the destructor also
 * runs, blanks the line only if one was drawn, and it may be called more than once.
 */
#include "Progress.h"

#include "platform/ProcessInfo.h"

#include <cmath>
#include <cstdio>

Progress::Progress(std::int64_t total)
    : total_(total > 0 ? total : 1), terminal_(standardErrorIsTerminal()), start_(Clock::now()), lastDrawn_(start_)
{
}

Progress::~Progress()
{
    finish();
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
    const double fraction = done >= total_ ? 1.0 : static_cast<double>(done) / static_cast<double>(total_);
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    std::fprintf(stderr, "\r%s", line(fraction, elapsed).c_str());
    std::fflush(stderr);
}

void Progress::finish()
{
    if (!shown_)
        return;
    // Overwrites the drawn line with 70 spaces and returns the cursor to its start, so the next
    // output begins on a clean line.
    std::fprintf(stderr, "\r%70s\r", "");
    std::fflush(stderr);
    shown_ = false;
}

std::string Progress::line(double fraction, double elapsedSeconds)
{
    constexpr int kWidth = 30;
    fraction = fraction < 0.0 ? 0.0 : (fraction > 1.0 ? 1.0 : fraction);
    // Marks are truncated, not rounded: 0.45 of 30 gives 13 filled, and the share text also shows
    // 45%.
    const int filled = static_cast<int>(fraction * kWidth);
    std::string text = "[";
    for (int i = 0; i < kWidth; ++i)
        text += i < filled ? '#' : '.';
    char share[16];
    std::snprintf(share, sizeof share, "] %3d%%  ", static_cast<int>(fraction * 100.0));
    text += share;
    text += duration(elapsedSeconds) + " elapsed";
    // The rate so far carried forward; nothing to go on before any work is done.
    if (fraction > 0.0)
        text += ", " + duration(elapsedSeconds * (1.0 - fraction) / fraction) + " left";
    return text;
}

std::string Progress::duration(double seconds)
{
    // Negative, NaN and infinite seconds all show as 0:00. For example, 754 s is 12:34 and 3725 s
    // is 1:02:05.
    const long long total = seconds > 0.0 && std::isfinite(seconds) ? std::llround(seconds) : 0;
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
    return text;
}
