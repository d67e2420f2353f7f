/*
 * Keeps a process-wide list of embedded bitmap tables and decodes one entry on request. Tables are
 * appended under a mutex as they register. Lookups scan the list in registration order under the
 * same mutex, pass the matching entry's bytes to the BMP decoder and wrap the resulting canvas as
 * a raster bitmap.
 */
#include "EmbeddedBitmaps.h"

#include "BmpDecoder.h"
#include "RasterBitmap.h"

#include <mutex>
#include <optional>
#include <vector>

namespace {

struct Registry {
    std::mutex lock;
    std::vector<EmbeddedBitmap> entries;
};

// Built on first use, so that registrations from other sources' static set-up find it.
Registry& registry()
{
    static Registry instance;
    return instance;
}

}  // namespace

void registerEmbeddedBitmaps(const EmbeddedBitmap* table, std::size_t count)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    // Copies the entries themselves, not the bytes they point at.
    r.entries.insert(r.entries.end(), table, table + count);
}

std::unique_ptr<PlatformBitmap> loadEmbeddedBitmap(std::int32_t id)
{
    const std::int32_t wanted = id & 0xFFFF;
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    for (const EmbeddedBitmap& entry : r.entries) {
        // Both sides are masked, so IDs 0x10065 and 0x65 both find an entry registered as 0x65.
        // The first registered match wins; if it fails to decode, null is returned without trying
        // later entries.
        if ((entry.id & 0xFFFF) != wanted)
            continue;
        std::optional<Canvas> canvas = decodeBmp(entry.bytes, entry.size);
        if (!canvas)
            return nullptr;
        return std::make_unique<RasterBitmap>(std::move(*canvas));
    }
    return nullptr;
}
