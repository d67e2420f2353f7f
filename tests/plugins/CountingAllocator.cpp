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
void* dlsym(void* handle, const char* symbol);
}

namespace {

// Per thread, in the program's static thread storage: reading them allocates nothing.
thread_local bool counting = false;
thread_local std::int64_t allocationsCounted = 0;
thread_local std::int64_t locksCounted = 0;

void countAllocation()
{
    if (counting)
        ++allocationsCounted;
}

void countLock()
{
    if (counting)
        ++locksCounted;
}

// The definition of a C library function that comes after the test program's own,
// looked up at its first call.
using LockFunction = int (*)(void*);
int callNext(std::atomic<LockFunction>& slot, const char* name, void* lock)
{
    LockFunction next = slot.load(std::memory_order_acquire);
    if (!next) {
        void* const afterThisProgram = reinterpret_cast<void*>(-1L);  // the C library's RTLD_NEXT
        next = reinterpret_cast<LockFunction>(dlsym(afterThisProgram, name));
        slot.store(next, std::memory_order_release);
    }
    return next(lock);
}

std::atomic<LockFunction> mutexLock{nullptr};
std::atomic<LockFunction> mutexTryLock{nullptr};
std::atomic<LockFunction> readLock{nullptr};
std::atomic<LockFunction> writeLock{nullptr};
std::atomic<LockFunction> semaphoreWait{nullptr};

}  // namespace

namespace allocations {

void startCounting()
{
    allocationsCounted = 0;
    locksCounted = 0;
    counting = true;
}

Counts stopCounting()
{
    counting = false;
    return {allocationsCounted, locksCounted};
}

}  // namespace allocations

extern "C" {

void* malloc(std::size_t size)
{
    countAllocation();
    return __libc_malloc(size);
}

void* calloc(std::size_t count_, std::size_t size)
{
    countAllocation();
    return __libc_calloc(count_, size);
}

void* realloc(void* pointer, std::size_t size)
{
    countAllocation();
    return __libc_realloc(pointer, size);
}

void free(void* pointer)
{
    if (pointer)
        countAllocation();
    __libc_free(pointer);
}

void* memalign(std::size_t alignment, std::size_t size)
{
    countAllocation();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    countAllocation();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** pointer, std::size_t alignment, std::size_t size)
{
    countAllocation();
    void* block = __libc_memalign(alignment, size);
    if (!block)
        return ENOMEM;
    *pointer = block;
    return 0;
}

// The lock functions take the C library's lock records, which only it looks into.
int pthread_mutex_lock(void* mutex)
{
    countLock();
    return callNext(mutexLock, "pthread_mutex_lock", mutex);
}

int pthread_mutex_trylock(void* mutex)
{
    countLock();
    return callNext(mutexTryLock, "pthread_mutex_trylock", mutex);
}

int pthread_rwlock_rdlock(void* lock)
{
    countLock();
    return callNext(readLock, "pthread_rwlock_rdlock", lock);
}

int pthread_rwlock_wrlock(void* lock)
{
    countLock();
    return callNext(writeLock, "pthread_rwlock_wrlock", lock);
}

int sem_wait(void* semaphore)
{
    countLock();
    return callNext(semaphoreWait, "sem_wait", semaphore);
}

}  // extern "C"
