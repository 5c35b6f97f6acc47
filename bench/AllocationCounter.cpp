/*
 * Each replaced allocator entry point adds one to a shared atomic counter, then passes the request
 * to glibc, so the blocks are glibc's own and its free can take them. The count only grows, so a
 * measurement is the difference of two readings. With tracing on, the counting step also writes
 * the calling stack to stderr.
 */
#include "bench/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

// glibc's own allocator, under the names it keeps for those who replace the public ones.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

std::atomic<std::size_t> allocations{0};
std::atomic<bool> tracing{false};
thread_local bool inTrace = false;

void Count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // backtrace may allocate and re-enter here through malloc. The per-thread flag lets that inner
    // call count but not trace, which stops endless recursion.
    if (tracing.load(std::memory_order_relaxed) && !inTrace) {
        inTrace = true;
        void* frames[24];
        int depth = backtrace(frames, 24);
        static const char kRule[] = "-- allocation:\n";
        ssize_t written = write(STDERR_FILENO, kRule, sizeof kRule - 1);
        (void)written;
        // Writes straight to the descriptor; backtrace_symbols would malloc its result.
        backtrace_symbols_fd(frames, depth, STDERR_FILENO);
        inTrace = false;
    }
}

}  // namespace

namespace bench {

std::size_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

void TraceAllocations(bool on) {
    if (on) {
        // backtrace loads its unwinder on first use, which allocates: do that first.
        void* frame;
        inTrace = true;
        backtrace(&frame, 1);
        inTrace = false;
    }
    tracing.store(on, std::memory_order_relaxed);
}

}  // namespace bench

extern "C" {

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) {
    // A resize counts as one, even if the block stays in place.
    Count();
    return __libc_realloc(block, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

void* valloc(std::size_t size) {
    Count();
    return __libc_memalign(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
    // A power of two shares no bits with itself minus one: 24 & 23 is 16, so 24 is refused,
    // uncounted.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    Count();
    void* made = __libc_memalign(alignment, size);
    // Null for a size of zero still counts as success.
    if (!made && size != 0) {
        return ENOMEM;
    }
    *block = made;
    return 0;
}

}  // extern "C"
