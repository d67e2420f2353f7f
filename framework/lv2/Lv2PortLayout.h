// Where each port of a wrapped effect sits: the two audio pairs, one control input per
// parameter in parameter order, one control output per parameter (the value the effect
// holds, which MIDI may have changed), then the event input for MIDI and the host's
// time position.
#pragma once

#include <cstdint>

namespace lv2ports {

constexpr std::uint32_t kAudioInLeft = 0;
constexpr std::uint32_t kAudioInRight = 1;
constexpr std::uint32_t kAudioOutLeft = 2;
constexpr std::uint32_t kAudioOutRight = 3;
constexpr std::uint32_t kFirstControl = 4;

constexpr std::uint32_t controlInput(std::uint32_t parameter)
{
    return kFirstControl + parameter;
}

constexpr std::uint32_t controlOutput(std::uint32_t parameterCount, std::uint32_t parameter)
{
    return kFirstControl + parameterCount + parameter;
}

constexpr std::uint32_t eventInput(std::uint32_t parameterCount)
{
    return kFirstControl + 2 * parameterCount;
}

constexpr std::uint32_t portCount(std::uint32_t parameterCount)
{
    return eventInput(parameterCount) + 1;
}

}  // namespace lv2ports
