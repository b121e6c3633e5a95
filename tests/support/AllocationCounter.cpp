#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

std::atomic<bool> gIsCountingAllocations{false};
std::atomic<long> gAllocationCount{0};

#ifndef QUILLBY_SANITIZED
// Out of line, so the compiler never pairs an inlined malloc with a free it cannot see through.
__attribute__((noinline)) void* operator new(std::size_t size) {
    if (gIsCountingAllocations.load(std::memory_order_relaxed)) gAllocationCount.fetch_add(1);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
