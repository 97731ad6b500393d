// A whole ride: one bike on the generated road, steered along the racing
// line, three laps, twice from the same seed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "devtools/RacingLineDriver.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "race/InGameManager.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/RoadData.h"

using namespace engine;

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class RaceLapsTest : public EngineTest {
 protected:
  struct Ride {
    // Running totals since the start, not single lap times, which is why the test subtracts the
    // previous entry.
    std::vector<float> laps;
    float widest = 0;       // farthest from the middle of the road, metres
    int frames = 0;
    int nonFinite = 0;
    int offRoad = 0;        // frames past the tarmac and its curbs
  };

  // Places the bike on the first grid slot, starts the clock at once and lets the automatic rider
  // steer while each frame is measured after its step.
  Ride RideThreeLaps() {
    Ride ride;
    EXPECT_TRUE(SceneManager::LoadScene("InGame - Hillside"));
    InGameManager* manager = InGameManager::instance();
    GameObject* grid = GameObject::Find("Grid");
    EXPECT_TRUE(manager && grid);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed setup returns an
    // empty ride and the caller's check for three laps stops the test.
    if (!manager || !grid) return ride;
    Transform* slot = grid->transform()->Find("Slot 1");
    GameObject* go = Instantiate(Resources::Load("Prefab/Motorbike/Motorbike_01"));
    auto* bike = go->GetComponent<MotorbikeController>();
    manager->AddLink(bike, true);
    bike->isUser = true;
    bike->InitializePlay(slot->position(), slot->forward(), true);
    bike->set_turnOn(true);
    go->AddComponent<RacingLineDriver>()->motorbike = bike;
    // Green at once.
    bike->accelerationBrakeHandleEnable = true;
    bike->resultBoard.Start();
    RoadData* road = manager->roadData.get();
    // The extra 1.2 m past the tarmac allows for the curbs.
    float edge = road->halfWidth + 1.2f;
    // The cap of 15000 frames is 250 s at 60 frames a second, just over three laps at the 80 s
    // limit, so a stuck bike ends the loop instead of hanging it.
    for (; ride.frames < 15000 && bike->resultBoard.lapTimes.size() < 3; ++ride.frames) {
      World::Get().Step(1.0 / 60.0);
      Transform* root = bike->model->root.get();
      // Counted separately because the checks below miss it: fmax ignores a NaN, and a NaN is
      // never greater than the edge.
      if (!Finite(root->position()) || !std::isfinite(bike->speed.now) || !std::isfinite(bike->positionValue))
        ++ride.nonFinite;
      const RoadData::Data* line = road->GetData(bike->roadLineIndex);
      Vector3 middle = (line->lineLeft + line->lineRight) * 0.5f;
      // Projecting onto the road's right direction drops the distance along the road, leaving the
      // sideways offset.
      float side = std::fabs(Vector3::Dot(root->position() - middle, line->lineRightDirection));
      ride.widest = std::fmax(ride.widest, side);
      if (side > edge) ++ride.offRoad;
    }
    for (const auto& t : bike->resultBoard.lapTimes) ride.laps.push_back(t.time());
    return ride;
  }
};

}  // namespace

TEST_F(RaceLapsTest, ThreeLapsOnTheRacingLineStayOnTheRoadAndReplayExactly) {
  Ride first = RideThreeLaps();
  ASSERT_EQ(first.laps.size(), 3u) << "after " << first.frames << " frames";
  EXPECT_EQ(first.nonFinite, 0);
  EXPECT_EQ(first.offRoad, 0) << "widest " << first.widest << " m from the middle";
  // Each lap of about 2.6 km takes a sensible time.
  float previous = 0;
  // Over 2.6 km, 40 s means an average of 234 km/h and 80 s means 117 km/h.
  for (float t : first.laps) {
    EXPECT_GT(t - previous, 40);
    EXPECT_LT(t - previous, 80);
    previous = t;
  }

  // The engine and the random seed both start afresh, so nothing from the first ride carries over
  // into the second.
  ResetEngine();
  Random::InitState(1);
  Ride second = RideThreeLaps();
  ASSERT_EQ(second.laps.size(), 3u);
  // Compared for exact equality, without tolerance: the replay must match to the last bit.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(first.laps[i], second.laps[i]) << "lap " << i + 1;
  EXPECT_EQ(first.frames, second.frames);
}
