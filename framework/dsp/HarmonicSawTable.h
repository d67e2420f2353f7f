// A band-limited sawtooth: every harmonic (multiples 1, 2, 3, ...), each weighted by 1/multiple.
#pragma once

#include "HarmonicTable.h"

class HarmonicSawTable final : public HarmonicTable {
public:
    HarmonicSawTable(float rate, float frequency, std::int32_t count);
};
