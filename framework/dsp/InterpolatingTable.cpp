/*
 * Constructs the table through SampleTable, which takes a size of 0 as 1.
 */
#include "InterpolatingTable.h"

InterpolatingTable::InterpolatingTable(std::uint32_t size) : SampleTable(size)
{
}
