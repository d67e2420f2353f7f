// One request a plug-in made through its host callback, as the callback received it.
#pragma once

#include "host/AEffect.h"

#include <cstdint>

struct HostCall {
    AEffect* effect;
    std::int32_t opcode;
    std::int32_t index;
    VstIntPtr value;
    void* ptr;
    float opt;
};
