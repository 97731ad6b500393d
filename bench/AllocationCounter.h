// Counts every heap allocation of the benchmark program: operator new and
// Bullet's own allocator, so a benchmark can report allocations per iteration.
#pragma once

namespace bench {

// Allocations since the program started.
long AllocationCount();
// Whether Bullet's allocations are counted as well.
bool BulletCounted();

}  // namespace bench
