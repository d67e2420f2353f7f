// Integer samples to floats and back, shared by every audio back end so that they all
// give the same numbers. Integers are carried left-justified in 32 bits (a 16-bit
// sample s is s << 16), the form libsndfile's int calls use for every width.
#pragma once

#include <cmath>
#include <cstdint>

namespace pcm {

// Exact for every width up to 24 bits; 32-bit samples round to float's 24-bit mantissa.
inline float toFloat(std::int32_t leftJustified)
{
    return static_cast<float>(leftJustified) * (1.0f / 2147483648.0f);
}

// Scales by 2^(bits - 1), rounds to nearest (ties to even), clips to the width's range
// and leaves the low 32 - bits bits zero. NaN gives 0. bits: 8 to 32.
inline std::int32_t fromFloat(float sample, int bits)
{
    if (std::isnan(sample))
        return 0;
    // A shift, not ldexp: this runs for every sample written.
    const auto fullScale = static_cast<double>(std::int64_t{1} << (bits - 1));
    const double scaled = static_cast<double>(sample) * fullScale;
    std::int64_t value;
    if (scaled >= fullScale - 0.5)
        value = static_cast<std::int64_t>(fullScale) - 1;
    else if (scaled <= -fullScale)
        value = -static_cast<std::int64_t>(fullScale);
    else
        value = std::llrint(scaled);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) << (32 - bits));
}

}  // namespace pcm
