// A pseudo-random source with the C library rand contract (0 to 32767), the same
// sequence on every target. Each instance owns its state and always starts the
// sequence from the beginning: there is no seeding and nothing shared.
#pragma once

#include <cstdint>

class RandomSource {
public:
    static constexpr std::int32_t kMaximum = 32767;

    std::int32_t next()
    {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<std::int32_t>((state_ >> 16) & 0x7FFFu);
    }

private:
    // Unsigned, so the multiply wraps modulo 2^32 on every target.
    std::uint32_t state_ = 1;
};
