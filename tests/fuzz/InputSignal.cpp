/*
 * Turns fuzzer bytes into one channel of test audio. The first byte, taken modulo the number of
 * kinds, picks how the samples are made. Some kinds read more bytes for lengths, amplitudes, seeds
 * or positions, while silence and copying the other channel read none. Every kind ends in the same
 * pass, which clears any sample that happens to hold the unwritten pattern.
 */
#include "InputSignal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The order sets which remainder of the first byte picks each kind, and kSignalKinds is the
// divisor.
enum SignalKind : std::uint8_t {
    kSilence,
    kRawBits,
    kSine,
    kSmallBytes,
    kConstant,
    kNoise,
    kSineWithEdges,
    kOtherChannel,
    kSignalKinds,
};

// A length byte, that many samples read, repeated through the block (silence for none).
template <typename Read>
void fillRepeated(ByteReader& input, float* samples, std::int32_t frames, Read read)
{
    // The byte is capped by frames, so with 8 frames a byte of 200 reads just 8 samples, and with
    // 0 frames no sample is read.
    const std::int32_t length = std::min<std::int32_t>(input.byte(), frames);
    for (std::int32_t i = 0; i < length; ++i)
        samples[i] = read();
    // With length 3 the block runs a0 a1 a2 a0 a1 a2 and so on, each sample copied from the one
    // length frames before.
    for (std::int32_t i = length; i < frames; ++i)
        samples[i] = length > 0 ? samples[i - length] : 0.0f;
}

void fillSine(float* samples, std::int32_t frames, float amplitude, float cyclesPerFrame)
{
    // The phase grows by 2π times cyclesPerFrame each frame, so 0.01 gives one cycle every 100
    // frames.
    const double step = 6.283185307179586 * static_cast<double>(cyclesPerFrame);
    for (std::int32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(amplitude * std::sin(step * i));
}

}  // namespace

bool isUnwritten(float sample)
{
    // The bits are compared because a NaN never compares equal to itself; memcpy reads them
    // without breaking aliasing rules.
    std::uint32_t bits;
    std::memcpy(&bits, &sample, sizeof bits);
    return bits == kUnwrittenBits;
}

void fillInputSignal(ByteReader& input, float* samples, std::int32_t frames, const float* other)
{
    switch (input.byte() % kSignalKinds) {
    case kSilence:
        std::fill(samples, samples + frames, 0.0f);
        break;
    case kRawBits:
        fillRepeated(input, samples, frames, [&input] { return input.rawFloat(); });
        break;
    case kSine: {
        const float amplitude = input.anyFloat();
        fillSine(samples, frames, amplitude, input.anyFloat());
        break;
    }
    case kSmallBytes:
        // Byte 0x80 becomes -1.0 and 0x7F becomes 127/128, so the samples stay within [-1, 1).
        fillRepeated(input, samples, frames, [&input] { return static_cast<std::int8_t>(input.byte()) / 128.0f; });
        break;
    case kConstant:
        std::fill(samples, samples + frames, input.anyFloat());
        break;
    case kNoise: {
        std::uint32_t state = input.u32();
        const float amplitude = input.anyFloat();
        for (std::int32_t i = 0; i < frames; ++i) {
            // A linear congruential step; its top 24 bits map to [-1, 1), with 0 giving -1.
            state = state * 1664525u + 1013904223u;
            samples[i] = amplitude * (static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f);
        }
        break;
    }
    case kSineWithEdges: {
        fillSine(samples, frames, 0.5f, 0.01f);
        const std::int32_t count = input.byte() % 8;
        // The frames > 0 test avoids a modulo by zero, and with no frames no positions are read.
        for (std::int32_t k = 0; k < count && frames > 0; ++k) {
            const std::int32_t at = input.u16() % frames;
            samples[at] = input.anyFloat();
        }
        break;
    }
    // Only kOtherChannel reaches this, since the remainder is below kSignalKinds.
    default:
        if (other)
            std::memcpy(samples, other, sizeof(float) * static_cast<std::size_t>(frames));
        else
            std::fill(samples, samples + frames, 0.0f);
        break;
    }
    // No input carries the unwritten pattern, so that an output holding it was not written.
    for (std::int32_t i = 0; i < frames; ++i) {
        // A raw bit pattern or an edge value can equal the pattern, so it is turned to silence.
        if (isUnwritten(samples[i]))
            samples[i] = 0.0f;
    }
}
