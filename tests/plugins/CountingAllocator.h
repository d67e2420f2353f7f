// Counts the allocations, releases and lock acquisitions the calling thread makes while
// counting is on, in the test program and in the plug-in libraries it loads. The C
// library's allocation functions and its mutex, read-write lock and semaphore waits are
// replaced by the test program's (which call the C library's), so that nothing escapes:
// operator new, std::mutex, the plug-ins' own runtime and the C library all end in them.
// Other threads (an editor's GUI thread, say) are not counted.
#pragma once

#include <cstdint>

namespace allocations {

struct Counts {
    std::int64_t allocations = 0;  // allocations and releases
    std::int64_t locks = 0;
};

// Counting on the calling thread, from zero.
void startCounting();
// Stops counting on the calling thread; answers what it did since startCounting.
Counts stopCounting();

}  // namespace allocations
