#pragma once

#include <cstddef>

// Counts heap allocations in the benchmark binary, which replaces the C allocator's entry
// points (malloc, calloc, realloc, memalign, aligned_alloc, posix_memalign, valloc) with
// counting ones that hand on to glibc's. Every form of operator new (plain, array, aligned,
// nothrow) and Bullet's and SQLite's allocations reach one of them, so all are counted.
namespace bench {

std::size_t AllocationCount();

// While on, each allocation also writes its call stack to stderr (to find what allocates).
void TraceAllocations(bool on);

// Allocations made while one of these is alive.
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    std::size_t Count() const { return AllocationCount() - start_; }

private:
    std::size_t start_;
};

}  // namespace bench
