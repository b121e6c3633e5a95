#pragma once
// Counts heap allocations while enabled, for tests that prove a path allocates nothing. The test
// programs replace operator new with a counting one; sanitized builds keep their own allocator,
// which a replacement would clash with, so there nothing is counted (QUILLBY_SANITIZED) and such
// tests skip.
#include <atomic>

extern std::atomic<bool> gIsCountingAllocations;
extern std::atomic<long> gAllocationCount;
