// A libFuzzer target that plays host to one plug-in of the suite, linked in through the
// library's own entry (each fuzzer executable links one plug-in): every input is a
// sequence of host calls, see FuzzSession.h.
#include "ByteReader.h"
#include "FuzzSession.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteReader input(data, size);
    FuzzSession session;
    session.run(input);
    return 0;
}
