/*
 * Serves the library's bitmaps by passing each resource ID to the embedded-bitmap decoder.
 */
#include "LibraryBitmaps.h"

#include "platform/raster/EmbeddedBitmaps.h"

std::unique_ptr<PlatformBitmap> loadLibraryBitmap(std::int32_t resourceId)
{
    return loadEmbeddedBitmap(resourceId);
}
