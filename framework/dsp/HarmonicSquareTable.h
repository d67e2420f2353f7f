// A band-limited square: the odd harmonics (multiples 1, 3, 5, ...), each weighted by 1/multiple.
#pragma once

#include "HarmonicTable.h"

class HarmonicSquareTable final : public HarmonicTable {
public:
    HarmonicSquareTable(float rate, float frequency, std::int32_t count);
};
