// A bitmap loaded from the plug-in library's own resources, as the platform holds it.
#pragma once

#include <cstdint>

class PlatformBitmap {
public:
    virtual ~PlatformBitmap() = default;
    virtual std::int32_t width() const = 0;
    virtual std::int32_t height() const = 0;
};
