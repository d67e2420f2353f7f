// The numbers a hostile host passes: parameter values and indices, sample rates, block
// sizes and integer arguments, drawn from edges, nonsense and ordinary values alike.
#pragma once

#include "ValidationRandom.h"

#include <cstdint>

namespace hostile {

// 0, 1, random in 0..1, -1, 2, +-1e30, +-Inf, NaN, a denormal, a large random number.
float parameterValue(ValidationRandom& random);
// A valid index most of the time, else -1, -2, the count, the count + 1, the 32-bit
// extremes or any 32-bit number.
std::int32_t parameterIndex(ValidationRandom& random, std::int32_t count);
// A usual rate, or 0, negative, tiny, huge, infinite or NaN.
float sampleRate(ValidationRandom& random);
// A dispatcher's integer argument: small numbers, edges, any 32-bit or 64-bit number.
std::int64_t integer(ValidationRandom& random);
// The float argument: as parameterValue, with rates among them.
float option(ValidationRandom& random);

}  // namespace hostile
