// Counts every heap allocation of the benchmark program: operator new and
// Bullet's own allocator, so a benchmark can report allocations per iteration.
#pragma once
#include <benchmark/benchmark.h>

namespace bench {

// Allocations since the program started.
long AllocationCount();
// Whether Bullet's allocations are counted as well.
bool BulletCounted();

// Runs the measured iterations, one `frame()` each, and reports the
// allocations per iteration and how many frames allocated at all.
template <class Frame>
void CountedFrames(benchmark::State& state, Frame frame) {
  long before = AllocationCount(), frames = 0, allocating = 0;
  for (auto _ : state) {
    long at = AllocationCount();
    frame();
    ++frames;
    if (AllocationCount() != at) ++allocating;
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["allocating_frames"] = benchmark::Counter(static_cast<double>(allocating));
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames));
}

}  // namespace bench
