// Flush-to-zero, denormals-are-zero and rounding to nearest for the length of a
// processing call: the effect computes the same numbers whatever mode its caller runs
// in, and the caller's mode comes back on return.
#pragma once

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>

class DenormalScope {
public:
    DenormalScope() : saved_(_mm_getcsr()) { _mm_setcsr((saved_ & ~kRoundingBits) | kFlushToZero | kDenormalsAreZero); }
    ~DenormalScope() { _mm_setcsr(saved_); }
    DenormalScope(const DenormalScope&) = delete;
    DenormalScope& operator=(const DenormalScope&) = delete;

private:
    static constexpr unsigned kFlushToZero = 0x8000;
    static constexpr unsigned kDenormalsAreZero = 0x0040;
    static constexpr unsigned kRoundingBits = 0x6000;  // 0: to nearest
    unsigned saved_;
};
#else
class DenormalScope {};
#endif
