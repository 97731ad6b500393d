// One frame of a race (one to eight riders) on the generated road, started as the
// Ride scene starts it (the race request, the loading overlay, the race
// manager, the intro and the start signal): headless (the race manager, the
// computer riders, the riders and their motions, the driving model, the
// chase camera, the distance detail, the speed lines and the bike effects,
// with the physics step; no rendering), and rendered at 1280 x 720 through
// SDL's offscreen driver with the race camera's effects. Measured once the
// race has settled, with the allocations per frame. The HUD's own share: its
// frame step (readouts, rivals behind, standings, minimap icons and ranks,
// the catch-up) and the minimap camera's late step, timed apart in the same
// moving race.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "OffscreenGL.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "race/RideRace.h"
#include "race/UI_InGame_Main.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The ride with a field of `riders`, raced until `frames` frames after the
// start so the field has spread out.
RideRace* StartRide(int frames, int riders = 8) {
  Random::InitState(1);
  if (!SceneManager::LoadScene("Ride")) return nullptr;
  GameObject* go = GameObject::Find("Ride");
  RideRace* race = go ? go->GetComponent<RideRace>() : nullptr;
  if (!race) return nullptr;
  race->userAutomatic = true;
  race->racers = riders;
  for (int i = 0; i < 1800 && !race->started(); ++i) World::Get().Step(kFrame);
  for (int i = 0; i < frames; ++i) World::Get().Step(kFrame);
  return race->started() ? race : nullptr;
}

// The headless race frame with a field of 1, 2, 4 or 8 riders; `per_rider`
// is the frame's time divided by the field.
void BM_RaceFrame(benchmark::State& state) {
  ResetEngine();
  const int riders = static_cast<int>(state.range(0));
  // A lap in: every surface, sound, skid mark and motion has been met, and
  // the measured frames end before the first bike finishes.
  if (!StartRide(3600, riders)) {
    state.SkipWithError("the ride did not start");
    return;
  }
  bench::CountedFrames(state, [] { World::Get().Step(kFrame); });
  state.counters["per_rider"] = benchmark::Counter(
      static_cast<double>(riders), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  ResetEngine();
}
// A fixed count of frames, the same for every field: a field fast enough to run
// many more would ride past the finish into the result screens.
BENCHMARK(BM_RaceFrame)->ArgName("riders")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_RaceHudStep(benchmark::State& state) {
  ResetEngine();
  // Half a lap in, so the fixed count of frames below ends well before the finish.
  if (!StartRide(3000) || !UI_InGame_Main::instance()) {
    state.SkipWithError("the ride did not start");
    return;
  }
  UI_InGame_Main* hud = UI_InGame_Main::instance();
  // The frame runs without the HUD's own step, which runs here after it.
  hud->set_enabled(false);
  long allocations = 0, allocating = 0, frames = 0;
  for (auto _ : state) {
    World::Get().Step(kFrame);
    long before = bench::AllocationCount();
    auto start = std::chrono::steady_clock::now();
    hud->RaceFrame(static_cast<float>(kFrame));
    hud->LateUpdate();
    auto end = std::chrono::steady_clock::now();
    long made = bench::AllocationCount() - before;
    allocations += made;
    allocating += made != 0;
    ++frames;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["allocating_frames"] = benchmark::Counter(static_cast<double>(allocating));
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames));
  ResetEngine();
}
// A fixed count of frames: timed by hand, its few microseconds would otherwise ride past the finish.
BENCHMARK(BM_RaceHudStep)->UseManualTime()->Iterations(2400)->Unit(benchmark::kMicrosecond);

void BM_EightRiderRaceRenderedFrame(benchmark::State& state) {
  auto device = bench::OpenOffscreen(state);
  if (!device) return;
  if (!StartRide(600)) {
    state.SkipWithError("the ride did not start");
    return;
  }
  // Each frame's wall time as well: on a shared machine a few frames stall
  // behind other work, and the mean carries them while the median does not.
  std::vector<double> frameMs;
  frameMs.reserve(1 << 16);
  timespec cpuStart{}, cpuEnd{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
  bench::CountedFrames(state, [&frameMs] {
    auto start = std::chrono::steady_clock::now();
    World::Get().Step(kFrame);
    glFinish();  // count the drawing, not just the queueing
    std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (frameMs.size() < frameMs.capacity()) frameMs.push_back(took.count());
  });
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
  // Every thread's time, the rasteriser's included: steadier than the wall
  // time on a shared machine, where other work takes the cores in turns.
  double cpuMs = (cpuEnd.tv_sec - cpuStart.tv_sec) * 1e3 + (cpuEnd.tv_nsec - cpuStart.tv_nsec) * 1e-6;
  state.counters["all_threads_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
  if (!frameMs.empty()) {
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["median_frame_ms"] = benchmark::Counter(frameMs[frameMs.size() / 2]);
  }
  if (auto* gl = dynamic_cast<GLRenderer*>(&Renderer::Current())) {
    state.counters["draw_calls"] = benchmark::Counter(static_cast<double>(gl->drawCallsLastFrame()));
    state.counters["triangles"] = benchmark::Counter(static_cast<double>(gl->trianglesLastFrame()));
  }
  ResetEngine();
  Renderer::Set(nullptr);
}
BENCHMARK(BM_EightRiderRaceRenderedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
