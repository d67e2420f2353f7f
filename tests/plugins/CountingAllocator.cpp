#include "CountingAllocator.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// The C library's own entry points, which the replacements below forward to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

std::atomic<bool> counting{false};
std::atomic<std::int64_t> counted{0};

void count()
{
    if (counting.load(std::memory_order_relaxed))
        counted.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

namespace allocations {

void startCounting()
{
    counted.store(0, std::memory_order_relaxed);
    counting.store(true, std::memory_order_seq_cst);
}

std::int64_t stopCounting()
{
    counting.store(false, std::memory_order_seq_cst);
    return counted.load(std::memory_order_relaxed);
}

}  // namespace allocations

extern "C" {

void* malloc(std::size_t size)
{
    count();
    return __libc_malloc(size);
}

void* calloc(std::size_t count_, std::size_t size)
{
    count();
    return __libc_calloc(count_, size);
}

void* realloc(void* pointer, std::size_t size)
{
    count();
    return __libc_realloc(pointer, size);
}

void free(void* pointer)
{
    if (pointer)
        count();
    __libc_free(pointer);
}

void* memalign(std::size_t alignment, std::size_t size)
{
    count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** pointer, std::size_t alignment, std::size_t size)
{
    count();
    void* block = __libc_memalign(alignment, size);
    if (!block)
        return ENOMEM;
    *pointer = block;
    return 0;
}

}  // extern "C"
