#include "HarmonicSquareTable.h"

// Multiple step 2 gives only odd harmonics: 1, 3, 5, and so on.
HarmonicSquareTable::HarmonicSquareTable(float rate, float frequency, std::int32_t count)
    : HarmonicTable(rate, frequency, count, 2)
{
}
