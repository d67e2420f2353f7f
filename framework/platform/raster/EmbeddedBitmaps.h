// Bitmap files built into a Linux library, the counterpart of Windows bitmap resources.
// The CMake function embed_bitmaps() generates a source that registers them at start-up;
// loadEmbeddedBitmap() decodes one by its ID.
#pragma once

#include "gui/PlatformBitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>

struct EmbeddedBitmap {
    std::int32_t id = 0;
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
};

// Adds a table of bitmaps that lives as long as the program (generated code calls this).
void registerEmbeddedBitmaps(const EmbeddedBitmap* table, std::size_t count);

// The bitmap whose ID matches the low 16 bits of this one, as integer resource names
// do; null when there is none or its file does not decode.
std::unique_ptr<PlatformBitmap> loadEmbeddedBitmap(std::int32_t id);
