#include "AudioCallWatch.h"

#include "FuzzFailure.h"

#include <sanitizer/allocator_interface.h>

#include <cstddef>

namespace {

// Only the thread making the host's call counts: libFuzzer has threads of its own.
thread_local bool watching = false;
thread_local int allocations = 0;
thread_local int frees = 0;

void countMalloc(const volatile void*, std::size_t)
{
    if (watching)
        ++allocations;
}

void countFree(const volatile void* block)
{
    if (watching && block)
        ++frees;
}

}  // namespace

AudioCallWatch::AudioCallWatch(const char* call) : call_(call)
{
    // Installed on the first watch, from the fuzzer's one thread.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&countMalloc, &countFree) != 0;
    (void)installed;
    allocations = 0;
    frees = 0;
    watching = true;
}

AudioCallWatch::~AudioCallWatch()
{
    watching = false;
    if (allocations != 0 || frees != 0)
        fuzzFailure("%s allocated %d and freed %d blocks on the audio thread", call_, allocations, frees);
}
