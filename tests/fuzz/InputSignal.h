// A channel of input samples drawn from the fuzzer's bytes: silence, up to 255 raw bit
// patterns (NaN, infinities, denormals and all) or bytes as small samples, repeated
// through the block, a sine or noise of any amplitude, a constant, a sine with edge
// values dropped in, or the other channel's samples.
#pragma once

#include "ByteReader.h"

#include <cstdint>

// The pattern processReplacing's outputs are filled with before the call: a NaN no input
// of the fuzzer carries, so that a sample left unwritten is told from any result.
constexpr std::uint32_t kUnwrittenBits = 0x7FA5A5A5u;

bool isUnwritten(float sample);

// Fills frames samples (frames >= 0); other is the channel filled before, or null.
void fillInputSignal(ByteReader& input, float* samples, std::int32_t frames, const float* other);
