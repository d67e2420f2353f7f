/*
 * Finds the frame count of an AIFF or AIFC file by reading only its headers. It checks the 12-byte
 * FORM header, then skips chunk by chunk until it reaches COMM, and reads the count stored there
 * without decoding any audio.
 */
#include "AiffFrameCount.h"

#include <cstring>
#include <fstream>

namespace {

// Builds an unsigned value from count bytes, most significant first: for example, 00 00 01 00
// gives 256.
std::uint32_t readBe(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

bool aiffFrameCount(const std::string& path, std::int64_t& frames)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char form[12];
    if (!file.read(reinterpret_cast<char*>(form), sizeof form) || std::memcmp(form, "FORM", 4) != 0 ||
        (std::memcmp(form + 8, "AIFF", 4) != 0 && std::memcmp(form + 8, "AIFC", 4) != 0))
        return false;
    unsigned char header[8];
    // Each chunk starts with an 8-byte header: a 4-byte tag, then a 4-byte big-endian size of the
    // data that follows. If the file ends before any COMM chunk, the loop stops and the function
    // answers false.
    while (file.read(reinterpret_cast<char*>(header), sizeof header)) {
        const std::uint32_t size = readBe(header + 4, 4);
        if (std::memcmp(header, "COMM", 4) == 0) {
            // Channels (2 bytes), then the frame count (4 bytes).
            unsigned char comm[6];
            if (size < sizeof comm || !file.read(reinterpret_cast<char*>(comm), sizeof comm))
                return false;
            // The count is stored as unsigned 32 bits, so the result is never negative.
            frames = readBe(comm + 2, 4);
            return true;
        }
        // Chunks are padded to an even length.
        file.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
    }
    return false;
}
