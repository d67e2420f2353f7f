/*
 * Draws edge-case numbers for a fuzzing host from the caller's ValidationRandom: each function
 * picks one of a fixed set of cases, some fixed values and some drawn, and option mixes sampleRate
 * and parameterValue.
 */
#include "HostileValues.h"

#include <cstdint>
#include <limits>

namespace hostile {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

}  // namespace

float parameterValue(ValidationRandom& random)
{
    // Cases 11 to 13 of 14 fall to the default, so about three draws in fourteen are ordinary
    // values in 0..1.
    switch (random.below(14)) {
    case 0: return 0.0f;
    case 1: return 1.0f;
    case 2: return -1.0f;
    case 3: return 2.0f;
    case 4: return 1e30f;
    case 5: return -1e30f;
    case 6: return kInfinity;
    case 7: return -kInfinity;
    case 8: return std::numeric_limits<float>::quiet_NaN();
    // 1e-40f lies below the smallest normal float, so it is stored as a denormal.
    case 9: return 1e-40f;
    case 10: return random.signedUnit() * 1e6f;
    default: return random.unit();
    }
}

std::int32_t parameterIndex(ValidationRandom& random, std::int32_t count)
{
    // With a count of 0 or less the valid branch is never taken, and every index comes from the
    // edge cases.
    if (count > 0 && random.chance(0.7))
        return static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(count)));
    switch (random.below(7)) {
    case 0: return -1;
    case 1: return -2;
    case 2: return count;
    case 3: return count + 1;
    case 4: return std::numeric_limits<std::int32_t>::min();
    case 5: return std::numeric_limits<std::int32_t>::max();
    default: return random.anyInt32();
    }
}

float sampleRate(ValidationRandom& random)
{
    static constexpr float kUsual[] = {8000.0f, 11025.0f, 22050.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 192000.0f};
    // Three draws in five give a usual rate; the rest split evenly over the eight odd cases.
    if (random.chance(0.6))
        return random.pick(kUsual);
    switch (random.below(8)) {
    case 0: return 0.0f;
    case 1: return -44100.0f;
    case 2: return 1.0f;
    case 3: return 1e30f;
    case 4: return kInfinity;
    case 5: return std::numeric_limits<float>::quiet_NaN();
    case 6: return 1e-30f;
    default: return random.unit() * 1e7f;
    }
}

std::int64_t integer(ValidationRandom& random)
{
    switch (random.below(10)) {
    case 0: return 0;
    case 1: return 1;
    case 2: return -1;
    case 3: return random.between(0, 16);
    case 4: return random.between(-1000, 1000);
    case 5: return std::numeric_limits<std::int32_t>::max();
    case 6: return std::numeric_limits<std::int32_t>::min();
    case 7: return random.anyInt32();
    case 8: return static_cast<std::int64_t>(random.next());
    default: return random.between(0, 128);
    }
}

float option(ValidationRandom& random)
{
    // Three draws in ten take a sample rate, the rest a parameter value.
    return random.chance(0.3) ? sampleRate(random) : parameterValue(random);
}

}  // namespace hostile
