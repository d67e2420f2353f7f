// The log lv2_ui_host writes for the test that drives it, one line as each thing
// happens, flushed at once so that the test can read it while the program runs:
//   resize <width> <height>                the interface asked for its size
//   window <left> <top> <width> <height>   the window's client area on the screen
//   write <port> <value>                   a float written to a port (format 0)
//   write <port> size <size> format <format>   any other write
//   touch <port> 1|0                       the user grabbed or let go of a control
//   event <port> <value>                   a port event the host sent, once idled
#pragma once

#include "gui/ViewRect.h"

#include <cstdint>
#include <cstdio>

class Lv2UiHostLog {
public:
    Lv2UiHostLog() = default;
    ~Lv2UiHostLog();
    Lv2UiHostLog(const Lv2UiHostLog&) = delete;
    Lv2UiHostLog& operator=(const Lv2UiHostLog&) = delete;

    // Creates the file afresh; false when it cannot be written.
    bool open(const char* path);
    void resize(int width, int height);
    void window(const ViewRect& client);
    void write(std::uint32_t port, std::uint32_t size, std::uint32_t format, const void* buffer);
    void touch(std::uint32_t port, bool grabbed);
    void event(std::uint32_t port, float value);

private:
    void line(const char* text);

    std::FILE* file_ = nullptr;
};
