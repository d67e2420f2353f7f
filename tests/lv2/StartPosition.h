// The time position a host sends as playback starts at a place given in quarter notes:
// as a beat count, or as a bar and the beat within it (the beat a float, as hosts send it).
#pragma once

#include "lv2/Lv2TimePosition.h"

#include <cmath>

inline Lv2TimePosition startPosition(double bpm, int beatsPerBar, int beatUnit, double startQuarters,
                                     bool asBarAndBeat)
{
    Lv2TimePosition position;
    position.frame = 0.0;
    position.speed = 1.0;
    position.beatsPerMinute = bpm;
    position.beatsPerBar = beatsPerBar;
    position.beatUnit = beatUnit;
    const double beats = startQuarters * beatUnit / 4.0;
    if (asBarAndBeat) {
        position.bar = std::floor(beats / beatsPerBar);
        position.barBeat = static_cast<float>(beats - *position.bar * beatsPerBar);
    } else {
        position.beat = beats;
    }
    return position;
}
