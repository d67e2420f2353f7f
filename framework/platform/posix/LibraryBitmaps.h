// The bitmaps built into this library, by resource ID: decoded by the software raster
// where the build has it, none otherwise.
#pragma once

#include "gui/PlatformBitmap.h"

#include <cstdint>
#include <memory>

std::unique_ptr<PlatformBitmap> loadLibraryBitmap(std::int32_t resourceId);
