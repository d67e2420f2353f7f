/*
 * Copies in 64 KiB reads until a read comes back short, which marks end of file or an error. A
 * failed write is reported at once, a read error only after the loop through ferror, and a failed
 * flush last.
 */
#include "StreamCopy.h"

#include "io/FileMessages.h"

#include <vector>

std::string copyStream(std::FILE* from, const std::string& fromName, std::FILE* to, const std::string& toName)
{
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), from);
        if (got > 0 && std::fwrite(buffer.data(), 1, got, to) != got)
            return "cannot write " + toName + ": " + filemessages::systemReason();
        if (got < buffer.size())
            break;
    }
    if (std::ferror(from))
        return "cannot read " + fromName + ": " + filemessages::systemReason();
    if (std::fflush(to) != 0)
        return "cannot write " + toName + ": " + filemessages::systemReason();
    return {};
}
