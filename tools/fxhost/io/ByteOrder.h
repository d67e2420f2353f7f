// Big-endian 32-bit integers and IEEE 754 floats in byte buffers, as preset files hold
// them whatever the machine's own order. The reader never reads past its buffer's end.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class BigEndianWriter {
public:
    void putInt(std::int32_t value)
    {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes_.push_back(static_cast<std::uint8_t>((bits >> shift) & 0xFF));
    }
    void putFloat(float value)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        putInt(static_cast<std::int32_t>(bits));
    }
    // Four characters, first one first: "CcnK".
    void putTag(const char* tag) { bytes_.insert(bytes_.end(), tag, tag + 4); }
    // The text in exactly size bytes, cut to leave at least one zero, zero-padded.
    void putText(const std::string& text, std::size_t size)
    {
        const std::size_t kept = text.size() < size ? text.size() : size - 1;
        bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<long>(kept));
        bytes_.insert(bytes_.end(), size - kept, 0);
    }
    void putBytes(const std::vector<std::uint8_t>& data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
    // Writes value at an offset already written: sizes known only at the end.
    void patchInt(std::size_t offset, std::int32_t value)
    {
        const auto bits = static_cast<std::uint32_t>(value);
        for (std::size_t i = 0; i < 4; ++i)
            bytes_[offset + i] = static_cast<std::uint8_t>((bits >> (24 - 8 * i)) & 0xFF);
    }

    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads [begin, end) of a buffer; each call answers false, reading nothing, when the
// bytes asked for are not all there.
class BigEndianReader {
public:
    BigEndianReader(const std::uint8_t* begin, const std::uint8_t* end) : at_(begin), end_(end) {}

    std::size_t left() const { return static_cast<std::size_t>(end_ - at_); }
    const std::uint8_t* position() const { return at_; }

    bool getInt(std::int32_t& value)
    {
        if (left() < 4)
            return false;
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = (bits << 8) | at_[i];
        at_ += 4;
        value = static_cast<std::int32_t>(bits);
        return true;
    }
    bool getFloat(float& value)
    {
        std::int32_t bits = 0;
        if (!getInt(bits))
            return false;
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    bool getTag(std::string& tag)
    {
        if (left() < 4)
            return false;
        tag.assign(reinterpret_cast<const char*>(at_), 4);
        at_ += 4;
        return true;
    }
    // size bytes holding a text up to its first zero.
    bool getText(std::string& text, std::size_t size)
    {
        if (left() < size)
            return false;
        const auto* first = reinterpret_cast<const char*>(at_);
        text.assign(first, std::find(first, first + size, '\0'));
        at_ += size;
        return true;
    }
    bool getBytes(std::vector<std::uint8_t>& data, std::size_t size)
    {
        if (left() < size)
            return false;
        data.assign(at_, at_ + size);
        at_ += size;
        return true;
    }
    bool skip(std::size_t size)
    {
        if (left() < size)
            return false;
        at_ += size;
        return true;
    }

private:
    const std::uint8_t* at_;
    const std::uint8_t* end_;
};
