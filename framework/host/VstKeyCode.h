// A key press as the host hands it to the editor.
#pragma once

#include <cstdint>

struct VstKeyCode {
    std::int32_t character;
    unsigned char virt;      // virtual key code
    unsigned char modifier;  // modifier key bits
};
