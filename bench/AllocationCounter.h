// Counts heap allocations made through operator new in a benchmark program,
// so a benchmark can report allocations per iteration.
#pragma once

namespace bench {

long AllocationCount();
// For allocators that bypass operator new (Bullet's), counted the same way.
void CountAllocation();

}  // namespace bench
