// The cosmetic dotted pen's pattern: three pixels on, three off, counted along the
// pixels of a drawing call. It runs on across the segments of one polyline or shape
// outline and starts afresh with each call.
#pragma once

#include <cstdint>

class DotPattern {
public:
    // Whether the pixel so many steps past the current phase is on.
    bool onAt(std::int64_t step) const { return (phase_ + step % Period) % Period < On; }
    void advance(std::int64_t steps) { phase_ = (phase_ + steps % Period) % Period; }

private:
    static constexpr std::int64_t Period = 6;
    static constexpr std::int64_t On = 3;
    std::int64_t phase_ = 0;
};
