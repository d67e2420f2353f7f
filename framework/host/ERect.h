// The editor rectangle as the host reads it.
#pragma once

#include <cstdint>

struct ERect {
    std::int16_t top;
    std::int16_t left;
    std::int16_t bottom;
    std::int16_t right;
};
