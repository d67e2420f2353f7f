// Counts every allocation and release made in this process, the plug-in libraries it
// loads included, while counting is on. The C allocation functions of the test program
// take the place of the C library's (which they call), so that nothing escapes them:
// operator new, the plug-ins' own runtime and the C library all end in them.
#pragma once

#include <cstdint>

namespace allocations {

void startCounting();
// Stops counting; answers the allocations and releases made since startCounting.
std::int64_t stopCounting();

}  // namespace allocations
