// Ground probes against a scene of 500 boxes and a 2000-triangle road mesh:
// casts with every object still, and with one object moved before each cast.
// The allocations counter must stay at zero per cast.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "core/Vector3Raycast.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// Returns the road so that a benchmark can move it. The boxes on layer 10 fill the scene but lie
// outside the probe's mask of layer 11.
GameObject* BuildScene() {
  ResetEngine();
  for (int i = 0; i < 500; ++i) {
    auto* go = new GameObject("Box");
    go->set_layer(10);
    // A grid of 25 by 20, 4 units apart: box 499 lands at x = 46, z = 36.
    go->transform()->set_position({static_cast<float>(i % 25) * 4 - 50, 1, static_cast<float>(i / 25) * 4 - 40});
    go->AddComponent<BoxCollider>();
  }
  auto mesh = std::make_shared<Mesh>();
  std::vector<Vector3> v;
  std::vector<int> t;
  const int n = 32;  // (n - 1)^2 * 2 = 1922 triangles
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) v.push_back({x * 4.0f - 60, 0, z * 4.0f - 60});
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      // First corner of a grid square; for a = 0 its two triangles are 0, 32, 33 and 0, 33, 1.
      int a = z * n + x;
      t.insert(t.end(), {a, a + n, a + n + 1, a, a + n + 1, a + 1});
    }
  mesh->set_vertices(std::move(v));
  mesh->set_triangles(std::move(t));
  auto* road = new GameObject("Road");
  road->set_layer(11);
  road->AddComponent<MeshCollider>()->sharedMesh = mesh;
  return road;
}

void BM_GroundProbe(benchmark::State& state) {
  GameObject* road = BuildScene();
  bool moving = state.range(0) != 0;
  Vector3Raycast probe;
  probe.before = {1.3f, 5, 2.7f};
  probe.now = {1.3f, -1, 2.7f};
  probe.Calculate(0.5f);
  probe.Raycast(1 << 11);  // builds the shapes
  // Without Bullet's count a zero would mean little; the skipped state also makes the loop run no
  // iterations.
  if (!bench::BulletCounted()) state.SkipWithError("allocations of Bullet not counted");
  // Read after the first cast, so what building the shapes allocates stays out of the average.
  long before = bench::AllocationCount();
  float y = 0;
  for (auto _ : state) {
    // Climbs by 0.01 a cast and drops to 0 once past 0.5, so each cast meets a changed position
    // while the road stays between the probe's heights of 5 and -1.
    if (moving) road->transform()->set_localPosition({0, y = y > 0.5f ? 0 : y + 0.01f, 0});
    benchmark::DoNotOptimize(probe.Raycast(1 << 11));
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  ResetEngine();
}
BENCHMARK(BM_GroundProbe)->Arg(0)->Arg(1);

}  // namespace
