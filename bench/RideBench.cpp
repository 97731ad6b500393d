// One frame of eight motorbikes riding the generated road, headless and
// without rendering: the driving model with its ground and forward probes,
// surfaces, gears and engine sounds, skid marks, the lap boards, the physics
// step and the racing-line drivers; and the same with a rider on every bike
// (its motion routines and pose mix) and the bikes' effects (shadow,
// suspension, dust emitters). Measured once the ride has settled, with
// the allocations per frame and the share of frames that allocate at all.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCounter.h"
#include "devtools/RacingLineDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "race/InGameManager.h"
#include "riding/MotorbikeController.h"
#include "riding/RiderController.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

bool SetUpRide(int bikes, bool riders) {
  ResetEngine();
  Random::InitState(1);
  if (!SceneManager::LoadScene("InGame - Hillside")) return false;
  InGameManager* manager = InGameManager::instance();
  GameObject* grid = GameObject::Find("Grid");
  if (!manager || !grid) return false;
  for (int i = 0; i < bikes; ++i) {
    Transform* slot = grid->transform()->Find("Slot " + std::to_string(i + 1));
    GameObject* go = slot ? Instantiate(Resources::Load("Prefab/Motorbike/Motorbike_01")) : nullptr;
    auto* bike = go ? go->GetComponent<MotorbikeController>() : nullptr;
    if (!bike) return false;
    bike->isUser = i == 0;
    manager->AddLink(bike, bike->isUser);
    bike->InitializePlay(slot->position(), slot->forward(), bike->isUser);
    bike->set_turnOn(true);
    bike->accelerationBrakeHandleEnable = true;
    bike->resultBoard.Start();
    if (riders) {
      auto* rider = Instantiate(Resources::Load("Prefab/Rider/Rider_01"))->GetComponent<RiderController>();
      if (!rider) return false;
      rider->InitializePlay(bike);
      rider->accelerationBrakeHandleEnable = true;
      manager->allLinks.back()->rider = rider;
    }
    auto* driver = go->AddComponent<RacingLineDriver>();
    driver->motorbike = bike;
    driver->racingLine = i % 3;
    driver->cornerSpeedShare = 0.85f - 0.02f * static_cast<float>(i);
  }
  return true;
}

void Ride(benchmark::State& state, bool riders) {
  if (!SetUpRide(8, riders)) {
    state.SkipWithError("the road or the motorbike did not load");
    return;
  }
  // A lap and a half: the field has spread out, and every surface, sound and
  // skid mark has been met once, so the pools have grown to what a race needs.
  for (int i = 0; i < 5400; ++i) World::Get().Step(kFrame);
  bench::CountedFrames(state, [] { World::Get().Step(kFrame); });
  ResetEngine();
}

void BM_EightBikesRiding(benchmark::State& state) { Ride(state, false); }
void BM_EightRacersWithRidersAndEffects(benchmark::State& state) { Ride(state, true); }
BENCHMARK(BM_EightBikesRiding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EightRacersWithRidersAndEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
