#include "BmpSize.h"

#include <cstdint>
#include <fstream>

namespace {

std::int32_t littleEndian32(const unsigned char* bytes)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                                     static_cast<std::uint32_t>(bytes[2]) << 16 |
                                     static_cast<std::uint32_t>(bytes[3]) << 24);
}

}  // namespace

BmpSize readBmpSize(const std::string& path)
{
    // The file header (14 bytes), then the info header's size, width and height.
    std::ifstream in(path, std::ios::binary);
    unsigned char header[26] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[0] != 'B' || header[1] != 'M')
        return {};
    const std::int32_t width = littleEndian32(header + 18);
    const std::int32_t height = littleEndian32(header + 22);
    // A negative height marks rows stored from the top.
    return {width, height < 0 ? -height : height};
}
