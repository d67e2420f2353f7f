#include "HarmonicSawTable.h"

// Multiple step 1 gives every harmonic: 1, 2, 3, and so on.
HarmonicSawTable::HarmonicSawTable(float rate, float frequency, std::int32_t count)
    : HarmonicTable(rate, frequency, count, 1)
{
}
