// The fields of one time:Position object a host sent; each may be missing.
#pragma once

#include "Lv2Uris.h"

#include <lv2/atom/atom.h>

#include <optional>

struct Lv2TimePosition {
    std::optional<double> frame;
    std::optional<double> speed;
    std::optional<double> bar;
    std::optional<double> barBeat;
    std::optional<double> beat;
    std::optional<double> beatUnit;
    std::optional<double> beatsPerBar;
    std::optional<double> beatsPerMinute;

    // The fields of an object of type time:Position; nothing when the atom is no such
    // object. Numbers of any atom number type are taken; other values are left out.
    static std::optional<Lv2TimePosition> read(const LV2_Atom* atom, const Lv2Uris& uris);
};
