// Counts the allocations of the benchmark program (operator new, and Bullet's
// allocator once PhysicsBench has hooked it), so a benchmark can report how
// many its measured work makes.
#pragma once
#include <atomic>

namespace bench {

extern std::atomic<long> g_allocations;
inline long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

}  // namespace bench
