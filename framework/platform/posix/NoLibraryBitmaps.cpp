/*
 * Builds without the software raster have no library bitmaps, so every ID yields none.
 */
#include "LibraryBitmaps.h"

std::unique_ptr<PlatformBitmap> loadLibraryBitmap(std::int32_t)
{
    return nullptr;
}
