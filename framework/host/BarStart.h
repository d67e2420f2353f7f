// Whether a block starts a bar, from the host's time record.
#pragma once

#include "VstTimeInfo.h"

#include <cstdint>

// The flags a bar-start test asks the host for: positions in quarter notes and bars.
constexpr std::int32_t kBarStartTimeFilter = kVstPpqPosValid | kVstBarsValid;

// True while the position lies less than 0.1 quarter note after the last bar start.
// Within the first bar (bar start 0) only the first test can answer true; firstBarLatch
// remembers that it was made and is cleared once the transport leaves the first bar.
bool isBarStartAt(const VstTimeInfo* info, bool& firstBarLatch);
