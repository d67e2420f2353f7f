/*
 * Formats each host happening as one line of text and appends it to the file that open created.
 * Every formatter builds its text in a fixed stack buffer and passes it to line, which writes and
 * flushes it at once. While no file is open, line returns early, so each call before a successful
 * open is dropped without error. The destructor closes whatever file is still open.
 */
#include "Lv2UiHostLog.h"

#include <cstring>

Lv2UiHostLog::~Lv2UiHostLog()
{
    if (file_)
        std::fclose(file_);
}

bool Lv2UiHostLog::open(const char* path)
{
    file_ = std::fopen(path, "w");
    return file_ != nullptr;
}

void Lv2UiHostLog::line(const char* text)
{
    if (!file_)
        return;
    std::fprintf(file_, "%s\n", text);
    std::fflush(file_);
}

void Lv2UiHostLog::resize(int width, int height)
{
    char text[64];
    std::snprintf(text, sizeof text, "resize %d %d", width, height);
    line(text);
}

void Lv2UiHostLog::window(const ViewRect& client)
{
    char text[96];
    std::snprintf(text, sizeof text, "window %d %d %d %d", client.left, client.top, client.width(), client.height());
    line(text);
}

void Lv2UiHostLog::write(std::uint32_t port, std::uint32_t size, std::uint32_t format, const void* buffer)
{
    char text[96];
    // A write counts as a plain float only when it is exactly sizeof(float) bytes, has format 0
    // and has a buffer; any other write logs just its size and format. Copying the bytes with
    // memcpy rather than casting the pointer means the buffer's alignment does not matter.
    if (size == sizeof(float) && format == 0 && buffer) {
        float value = 0.0f;
        std::memcpy(&value, buffer, sizeof value);
        std::snprintf(text, sizeof text, "write %u %.6f", port, static_cast<double>(value));
    } else {
        std::snprintf(text, sizeof text, "write %u size %u format %u", port, size, format);
    }
    line(text);
}

void Lv2UiHostLog::touch(std::uint32_t port, bool grabbed)
{
    char text[64];
    std::snprintf(text, sizeof text, "touch %u %d", port, grabbed ? 1 : 0);
    line(text);
}

void Lv2UiHostLog::event(std::uint32_t port, float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "event %u %.6f", port, static_cast<double>(value));
    line(text);
}
