// A buffer for one answer of a plug-in (a text or a record) with guard bytes on both
// sides, so that a write past either end is seen rather than corrupting the host: the
// guards hold a pattern with no zero byte and no ASCII, the buffer itself zeros.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class GuardedText {
public:
    static constexpr std::size_t kGuardBefore = 64;
    // Generous, so that even a long overrun lands in the guard.
    static constexpr std::size_t kGuardAfter = 4096;

    explicit GuardedText(std::size_t capacity);

    // The zeroed buffer, capacity bytes; reset() zeros it and rewrites the guards.
    char* data() { return bytes_.data() + kGuardBefore; }
    std::size_t capacity() const { return capacity_; }
    void reset();

    // Bytes written after the buffer: from its end to the last changed guard byte.
    std::size_t bytesPastEnd() const;
    // Bytes written before the buffer.
    std::size_t bytesBeforeStart() const;
    // Whether the buffer holds a zero byte within its first limit bytes (its capacity).
    bool terminatedWithin(std::size_t limit) const;
    bool terminated() const { return terminatedWithin(capacity_); }
    // The text up to the first zero byte (or the whole buffer without one).
    std::string text() const;

    // What is wrong for a text answer, "" when nothing is: a write past either end, or
    // no terminator within the buffer. request names the request in the message.
    std::string textProblem(const std::string& request) const;
    // The same for a record: a write past either end only.
    std::string recordProblem(const std::string& request) const;

private:
    static char guardByte(std::size_t position);

    std::size_t capacity_;
    std::vector<char> bytes_;
};

// "1 byte", "3 bytes".
std::string byteCount(std::size_t count);
