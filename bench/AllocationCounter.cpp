#include "bench/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};

// Bullet allocates through its own functions, not operator new.
void* CountedMalloc(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void PlainFree(void* p) { std::free(p); }
const bool g_bulletCounted = (btAlignedAllocSetCustom(CountedMalloc, PlainFree), true);
}  // namespace

namespace bench {
long AllocationCount() { return g_allocations.load(); }
bool BulletCounted() { return g_bulletCounted; }
}  // namespace bench

// GCC takes the free() of a replaced operator delete for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
