/*
 * Surrounds a zeroed buffer with guard bytes whose value depends on their position in the vector,
 * then compares each guard with that pattern to tell how far an answer wrote outside the buffer
 * and whether its text ends inside it. reset() must run before each answer, since every check
 * compares against the pattern it wrote.
 */
#include "GuardedText.h"

#include <cstring>

GuardedText::GuardedText(std::size_t capacity) : capacity_(capacity), bytes_(kGuardBefore + capacity + kGuardAfter)
{
    reset();
}

char GuardedText::guardByte(std::size_t position)
{
    // 0x80 to 0xBF: never zero, never ASCII.
    return static_cast<char>(0xA5 ^ (position & 0x3F));
}

void GuardedText::reset()
{
    // The guards are written over the whole vector, buffer included, before the buffer is zeroed:
    // position 0 holds 0xA5, position 1 holds 0xA4.
    for (std::size_t i = 0; i < bytes_.size(); ++i)
        bytes_[i] = guardByte(i);
    std::memset(data(), 0, capacity_);
}

std::size_t GuardedText::bytesPastEnd() const
{
    const std::size_t end = kGuardBefore + capacity_;
    // Scanning from the back makes the farthest change count: with capacity 16 the end is 80, and
    // a changed byte at 82 gives 3.
    for (std::size_t i = bytes_.size(); i > end; --i) {
        if (bytes_[i - 1] != guardByte(i - 1))
            return i - end;
    }
    return 0;
}

std::size_t GuardedText::bytesBeforeStart() const
{
    for (std::size_t i = 0; i < kGuardBefore; ++i) {
        if (bytes_[i] != guardByte(i))
            return kGuardBefore - i;
    }
    return 0;
}

bool GuardedText::terminatedWithin(std::size_t limit) const
{
    const char* text = bytes_.data() + kGuardBefore;
    return std::memchr(text, 0, limit < capacity_ ? limit : capacity_) != nullptr;
}

std::string GuardedText::text() const
{
    const char* text = bytes_.data() + kGuardBefore;
    const void* zero = std::memchr(text, 0, capacity_);
    return std::string(text, zero ? static_cast<const char*>(zero) - text : capacity_);
}

std::string GuardedText::recordProblem(const std::string& request) const
{
    const std::string size = std::to_string(capacity_) + "-byte buffer";
    // Only one problem is reported, an overrun before an underrun.
    if (const std::size_t past = bytesPastEnd())
        return request + " wrote " + byteCount(past) + " past its " + size;
    if (const std::size_t before = bytesBeforeStart())
        return request + " wrote " + byteCount(before) + " before its " + size;
    return "";
}

std::string GuardedText::textProblem(const std::string& request) const
{
    std::string problem = recordProblem(request);
    // The terminator is looked for only when no guard was overwritten.
    if (problem.empty() && !terminated())
        problem = request + " left its text unterminated within " + std::to_string(capacity_) + " bytes";
    return problem;
}

std::string byteCount(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}
