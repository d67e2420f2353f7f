// The fuzzer's input read from the front, one field at a time. Past the end every read
// answers 0 and ended() turns true, which ends the run. Numbers come through a selector
// byte: small values, values at the edges (NaN, infinities, 1e30, denormals, the limits
// of the integer types, the plug-ins' thresholds) or raw bit patterns, so that a mutation
// of one byte reaches each kind.
#pragma once

#include "host/AEffect.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool ended() const { return overrun_ || position_ >= size_; }
    std::size_t remaining() const { return position_ < size_ ? size_ - position_ : 0; }

    std::uint8_t byte()
    {
        if (position_ >= size_) {
            overrun_ = true;
            return 0;
        }
        return data_[position_++];
    }
    // Little-endian; the low part is read first (each in a statement of its own, so
    // that the order is defined).
    std::uint16_t u16()
    {
        const std::uint16_t low = byte();
        return static_cast<std::uint16_t>(low | byte() << 8);
    }
    std::uint32_t u32()
    {
        const std::uint32_t low = u16();
        return low | static_cast<std::uint32_t>(u16()) << 16;
    }
    std::uint64_t u64()
    {
        const std::uint64_t low = u32();
        return low | static_cast<std::uint64_t>(u32()) << 32;
    }
    float rawFloat() { return bitsAs<float>(u32()); }
    double rawDouble() { return bitsAs<double>(u64()); }

    // Up to count bytes in place (fewer at the end); count becomes how many there are.
    const std::uint8_t* take(std::size_t& count)
    {
        if (count > remaining())
            count = remaining();
        const std::uint8_t* at = data_ + position_;
        position_ += count;
        return at;
    }

    // Small values around 0, edges of the 32-bit range and of the plug-ins' sizes, or any.
    std::int32_t integer()
    {
        static constexpr std::int32_t kEdges[] = {
            std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
            std::numeric_limits<std::int32_t>::min() + 1, std::numeric_limits<std::int32_t>::max() - 1,
            -1, -2, 127, 128, 255, 256, 1024, 4095, 4096, 8192, 22050, 32767, 32768, 65535, 65536, 1 << 30};
        const std::uint8_t selector = byte();
        if (selector < 128)
            return selector - 16;
        if (selector < 192)
            return kEdges[(selector - 128) % std::size(kEdges)];
        return static_cast<std::int32_t>(u32());
    }

    // A pointer-sized value: as integer(), or the edges and raw bits of 64 bits.
    VstIntPtr wideInteger()
    {
        static constexpr std::int64_t kEdges[] = {
            std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
            1200000,        // 120 beats per minute as hosts answer tempo queries
            250000, 249999, // 25 beats per minute and just below
            1000000000, 1000000001, -1200000, 2147483648LL, 4294967296LL, 4294967295LL, 1LL << 53};
        const std::uint8_t selector = byte();
        if (selector < 160)
            return integer();
        if (selector < 224)
            return static_cast<VstIntPtr>(kEdges[(selector - 160) % std::size(kEdges)]);
        return static_cast<VstIntPtr>(u64());
    }

    // A float: the edge values, a value in 0..1 in 1/255 steps, or any bit pattern.
    float anyFloat()
    {
        const std::uint8_t selector = byte();
        if (selector < 96)
            return floatEdge(selector);
        if (selector < 176)
            return static_cast<float>(byte()) / 255.0f;
        return rawFloat();
    }

    // A double: the same edges widened, tempos, or any bit pattern.
    double anyDouble()
    {
        static constexpr double kEdges[] = {120.0, 25.0, 24.999, 100000.0, 100001.0, 1e-300, 1e300,
                                            -120.0, 4294967296.0, 2147483.648, 0.001};
        const std::uint8_t selector = byte();
        if (selector < 64)
            return static_cast<double>(floatEdge(selector));
        if (selector < 128)
            return kEdges[(selector - 64) % std::size(kEdges)];
        if (selector < 192)
            return static_cast<double>(byte()) * 0.5;
        return rawDouble();
    }

private:
    template <typename T, typename Bits>
    static T bitsAs(Bits bits)
    {
        static_assert(sizeof(T) == sizeof(Bits));
        T value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    static float floatEdge(std::uint8_t selector)
    {
        static constexpr float kEdges[] = {
            0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 0.49999997f, 0.50000006f, 0.875f, 0.167f, 0.33f, 0.67f, 0.83f,
            0.125f, 2.0f, 1e-40f, -1e-40f, std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
            -std::numeric_limits<float>::max(), 1e30f, -1e30f, std::numeric_limits<float>::infinity(),
            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
            -std::numeric_limits<float>::quiet_NaN(), 11025.0f, 11025.001f, 22050.0f, 44100.0f, 48000.0f,
            96000.0f, 192000.0f, 1536000.0f, 1536001.0f, 1e9f, 8.0f, 0.0001f, 1e-20f, 3e38f, 100000.0f, 30.0f,
            116.0f, 5.0f, 5.0000005f, -5.0f, 0.00862069f, 1.0000001f, 0.99999994f};
        return kEdges[selector % std::size(kEdges)];
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    bool overrun_ = false;
};
