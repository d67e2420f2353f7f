// Speaker-arrangement records of the host interface; no plug-in fills them.
#pragma once

#include <cstdint>

struct VstSpeakerProperties {
    float azimuth;
    float elevation;
    float radius;
    float reserved;
    char name[64];
    std::int32_t type;
    char future[28];
};

// A header followed by numChannels speaker records; allocated with room for them.
struct VstSpeakerArrangement {
    std::int32_t type;
    std::int32_t numChannels;
    VstSpeakerProperties speakers[8];
};
