// Float-to-integer conversions that behave the same on every target for any input.
#pragma once

#include <cstdint>

// Truncates towards zero. NaN and values outside the 32-bit range give INT32_MIN,
// which is what the processor's own conversion answers, without undefined behaviour.
inline std::int32_t truncateToInt32(double v)
{
    if (!(v > -2147483649.0 && v < 2147483648.0))
        return INT32_MIN;
    return static_cast<std::int32_t>(v);
}
