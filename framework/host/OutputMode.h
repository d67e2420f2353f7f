// How a process call leaves its result in the output buffers: added to what they hold
// (process) or in place of it (processReplacing). Effects take one of these as a
// template argument, so that both paths share one loop with no branch per sample.
#pragma once

#include <xmmintrin.h>

// put4 does the same for four consecutive samples, each with put's single operation.
struct AddToOutput {
    static void put(float& out, float value) { out += value; }
    static void put4(float* out, __m128 values) { _mm_storeu_ps(out, _mm_add_ps(_mm_loadu_ps(out), values)); }
};

struct ReplaceOutput {
    static void put(float& out, float value) { out = value; }
    static void put4(float* out, __m128 values) { _mm_storeu_ps(out, values); }
};
