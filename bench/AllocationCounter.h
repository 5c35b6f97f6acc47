#pragma once

#include <cstddef>

// Counts heap allocations made through operator new in the benchmark binary, which replaces the
// global operator new to do so.
namespace bench {

std::size_t AllocationCount();

// Allocations made while one of these is alive.
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    std::size_t Count() const { return AllocationCount() - start_; }

private:
    std::size_t start_;
};

}  // namespace bench
