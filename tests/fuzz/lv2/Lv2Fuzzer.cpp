// A libFuzzer target that plays LV2 host to one plug-in of the suite, linked in behind
// its LV2 entries (each fuzzer executable links one plug-in): see Lv2FuzzSession.h.
#include "ByteReader.h"
#include "Lv2FuzzSession.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteReader input(data, size);
    Lv2FuzzSession session;
    session.run(input);
    return 0;
}
