// The URIs the wrapper reads and writes, mapped to integers once per instance through
// the host's map feature.
#pragma once

#include <lv2/core/lv2.h>
#include <lv2/urid/urid.h>

struct Lv2Uris {
    LV2_URID atomBlank = 0;
    LV2_URID atomDouble = 0;
    LV2_URID atomFloat = 0;
    LV2_URID atomInt = 0;
    LV2_URID atomLong = 0;
    LV2_URID atomObject = 0;
    LV2_URID atomVector = 0;
    LV2_URID midiEvent = 0;
    LV2_URID timePosition = 0;
    LV2_URID timeBar = 0;
    LV2_URID timeBarBeat = 0;
    LV2_URID timeBeat = 0;
    LV2_URID timeBeatUnit = 0;
    LV2_URID timeBeatsPerBar = 0;
    LV2_URID timeBeatsPerMinute = 0;
    LV2_URID timeFrame = 0;
    LV2_URID timeSpeed = 0;
    LV2_URID stateParameters = 0;

    // False when the host offers no map feature.
    bool map(const LV2_Feature* const* features);
};

// The data of a feature the host offers, or null.
const void* findLv2Feature(const LV2_Feature* const* features, const char* uri);
