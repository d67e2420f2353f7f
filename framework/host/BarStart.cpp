/*
 * Tells from the host's time record whether a block starts a bar, with positions scaled to
 * thousandths of a quarter note.
 */
#include "BarStart.h"

#include "IntegerConversion.h"

bool isBarStartAt(const VstTimeInfo* info, bool& firstBarLatch)
{
    if (!info)
        return false;
    const std::int32_t bar = truncateToInt32(info->barStartPos * 1000.0);
    const std::int32_t ppq = truncateToInt32(info->ppqPos * 1000.0);
    if ((info->flags & kVstPpqPosValid) == 0 || (info->flags & kVstBarsValid) == 0)
        return false;
    if (bar != 0) {
        firstBarLatch = false;
        // With bar start 4.0 the bar value is 4000: ppqPos 8.0 gives 8000 % 4000 = 0, which is
        // true; ppqPos 8.5 gives 500, which is false.
        return static_cast<std::uint32_t>(ppq) % static_cast<std::uint32_t>(bar) < 100u;
    }
    if (firstBarLatch)
        return false;
    firstBarLatch = true;
    return static_cast<std::uint32_t>(ppq) < 100u;
}
