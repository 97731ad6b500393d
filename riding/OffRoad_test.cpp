// Riding off the asphalt: what each surface leaves of a bike's speed at full
// throttle, and a bike that runs wide on every shipped road rides back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "devtools/RacingLineDriver.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "riding/RideTestFixture.h"

using namespace engine;
using riding_test::RideTest;
using Road = MotorbikeController::RoadType;

namespace {

const char* const kMaps[] = {"Hillside", "Harbour", "Pinewood", "Canyon", "Vineyard", "Glacier"};

Vector3 Flat(Vector3 v) {
  v.y = 0;
  return v;
}

class OffRoadTest : public RideTest {
 protected:
  // Throttle or brake toward a speed, km/h.
  static void Hold(MotorbikeController* bike, float kph) {
    if (bike->speed.now > kph + 2)
      bike->set_brake(1);
    else
      bike->set_accelerator(bike->speed.now < kph - 2 ? 1 : 0.3f);
  }
  struct Tuning {
    const char* name;
    float torque, top, torqueResistance, curveResistance;
  };
  static void Tune(MotorbikeController* bike, const Tuning& tuning) {
    bike->torque = tuning.torque;
    bike->speed.top = tuning.top;
    bike->torqueResistance = tuning.torqueResistance;
    bike->curveResistance = tuning.curveResistance;
  }
  static constexpr Tuning kFirstBike{"first bike", 30, 150, 9, 560};
  // The speed a bike settles at on a long flat stretch of one surface at full throttle.
  float SteadySpeed(int layer, const Tuning& tuning) {
    ResetEngine();
    Ground(layer, -20, 3000);
    MotorbikeController* bike = Bike();
    Tune(bike, tuning);
    for (int i = 0; i < 60 * 20; ++i) {
      bike->set_accelerator(1);
      Frames(1);
    }
    EXPECT_EQ(static_cast<int>(bike->road), layer - 10);
    return bike->speed.now;
  }

  // The first bike on a road's first grid place, the player's, with an
  // automatic rider that has taken it away from the grid at racing speed.
  bool RideOn(const char* map, const Tuning* tuning = nullptr) {
    ResetEngine();
    if (!SceneManager::LoadScene(std::string("InGame - ") + map)) return false;
    InGameManager* manager = InGameManager::instance();
    GameObject* grid = GameObject::Find("Grid");
    if (!manager || !grid || !manager->roadData) return false;
    Transform* slot = grid->transform()->Find("Slot 1");
    GameObject* go = Instantiate(Resources::Load("Prefab/Motorbike/Motorbike_01"));
    bike = go->GetComponent<MotorbikeController>();
    manager->AddLink(bike, true);
    bike->isUser = true;
    bike->InitializePlay(slot->position(), slot->forward(), true);
    bike->set_turnOn(true);
    if (tuning) Tune(bike, *tuning);
    driver = go->AddComponent<RacingLineDriver>();
    driver->motorbike = bike;
    bike->accelerationBrakeHandleEnable = true;
    bike->resultBoard.Start();
    road = manager->roadData.get();
    Frames(60 * 8);
    return true;
  }
  // How far the bike is right of the road's middle, metres.
  float Side() const {
    const RoadData::Data* line = road->GetData(bike->roadLineIndex);
    Vector3 middle = (line->lineLeft + line->lineRight) * 0.5f;
    return Vector3::Dot(bike->model->root->position() - middle, line->lineRightDirection);
  }
  // The steering that turns the bike toward the road's middle 16 m ahead, times `share`.
  float SteerToMiddle(float share) const {
    const RoadData::Data* line = road->GetData((bike->roadLineIndex + 4) % road->count);
    Vector3 to = Flat((line->lineLeft + line->lineRight) * 0.5f - bike->model->root->position());
    float alpha = Vector3::SignedAngle(Flat(bike->model->root->forward()).normalized(), to, Vector3::up());
    return std::clamp(share * alpha / 20.0f, -1.0f, 1.0f);
  }
  bool OnTarmac() const {
    return bike->road != Road::Grass && bike->road != Road::None && std::fabs(Side()) < road->halfWidth;
  }
  struct RideBack {
    int frames = 0;     // until on the tarmac again, at most ten seconds' worth
    float slowest = 0;  // km/h on the way
    bool fell = false;  // thrown off on the way (a respawn puts it back on the road)
  };
  // Full throttle, steered back toward the middle.
  RideBack SteerBack() {
    RideBack r{0, bike->speed.now, bike->isCrashed};
    for (; r.frames < 60 * 10; ++r.frames) {
      bike->set_accelerator(1);
      bike->handle.target = SteerToMiddle(1);
      Frames(1);
      r.slowest = std::min(r.slowest, bike->speed.now);
      r.fell = r.fell || bike->isCrashed;
      if (OnTarmac()) break;
    }
    return r;
  }

  MotorbikeController* bike = nullptr;
  RacingLineDriver* driver = nullptr;
  RoadData* road = nullptr;
};

}  // namespace

// The slowest and the fastest bikes of the catalogue: grass, dirt and the
// dirt road slow each of them clearly, and leave them fast enough to ride
// back onto the road; a curb costs little.
TEST_F(OffRoadTest, EverySurfaceSlowsABikeButLeavesItAUsefulSpeed) {
  struct Case {
    int layer;
    float least;     // km/h at full throttle, at least
    float mostShare;  // of the same bike's speed on tarmac, at most
  };
  const Case cases[] = {{riding_test::kRoadNormalDirt, 60, 0.7f},
                        {riding_test::kRoadDirt, 40, 0.5f},
                        {riding_test::kRoadGrass, 40, 0.5f},
                        {riding_test::kRoadCurb, 100, 1.0f}};
  for (const Tuning& tuning : {kFirstBike, Tuning{"fastest bike", 56, 310, 13, 760}}) {
    SCOPED_TRACE(tuning.name);
    float tarmac = SteadySpeed(riding_test::kRoadNormal, tuning);
    EXPECT_NEAR(tarmac, tuning.top, 1) << "the top speed on tarmac";
    for (const Case& c : cases) {
      SCOPED_TRACE(c.layer);
      float kph = SteadySpeed(c.layer, tuning);
      EXPECT_GE(kph, c.least);
      EXPECT_LE(kph, tarmac * c.mostShare + 0.5f);
    }
  }
}

// On each road, a bike at racing speed that runs wide onto the verge at full
// throttle and is steered back reaches the road again within seconds, and
// keeps a useful speed on the verge.
TEST_F(OffRoadTest, ABikeThatRunsWideRidesBackOntoEveryRoad) {
  for (const char* map : kMaps) {
    SCOPED_TRACE(map);
    ASSERT_TRUE(RideOn(map));
    driver->set_enabled(false);
    // Runs wide, toward the nearer edge, until both wheels are on the verge.
    const float out = Side() > 0 ? 0.25f : -0.25f;
    for (int frames = 0; frames < 60 * 6 && bike->road != Road::Grass; ++frames) {
      bike->set_accelerator(1);
      bike->handle.target = out;
      Frames(1);
    }
    ASSERT_EQ(bike->road, Road::Grass) << "ran onto the verge";
    RideBack back = SteerBack();
    EXPECT_LT(back.frames, 60 * 4) << "back on the road within 4 s";
    EXPECT_GE(back.slowest, 40) << "km/h on the verge";
    EXPECT_FALSE(bike->isCrashed);
  }
}

// On each road, a bike that comes to the tightest corner at racing speed and
// full throttle, steering too little, runs off the outside of the bend; the
// run-off is wide enough that, steered back as soon as it is off the
// tarmac, it reaches the road again within seconds without meeting the wall
// at the speed that throws a rider off.
TEST_F(OffRoadTest, ABikeThatRunsWideAtTheTightestCornerRidesBackWithoutFalling) {
  for (const char* map : kMaps) {
    SCOPED_TRACE(map);
    ASSERT_TRUE(RideOn(map, &kFirstBike));
    // The corner the automatic rider must take slowest.
    const std::vector<float>& corners = driver->cornerSpeeds();
    ASSERT_EQ(static_cast<int>(corners.size()), road->count);
    const int corner = static_cast<int>(std::min_element(corners.begin(), corners.end()) - corners.begin());
    // Along the racing line until 40 m before it.
    auto linesTo = [&] { return (corner - bike->roadLineIndex + road->count) % road->count; };
    for (int i = 0; i < 60 * 240 && linesTo() != 10; ++i) Frames(1);
    ASSERT_EQ(linesTo(), 10) << "came to the corner";
    driver->set_enabled(false);
    // Full throttle, turning with a quarter of the steering the bend wants,
    // until off the tarmac onto the verge.
    for (int i = 0; i < 60 * 10 && !(bike->road == Road::Grass && !OnTarmac()); ++i) {
      bike->set_accelerator(1);
      bike->handle.target = SteerToMiddle(0.25f);
      Frames(1);
      ASSERT_FALSE(bike->isCrashed);
    }
    ASSERT_EQ(bike->road, Road::Grass) << "ran wide off the bend";
    EXPECT_GE(bike->speed.now, 100) << "km/h as it left the road";
    RideBack back = SteerBack();
    EXPECT_LT(back.frames, 60 * 4) << "back on the road within 4 s";
    EXPECT_FALSE(back.fell) << "thrown off at the wall";
  }
}

// On each road, a bike below crash speed that runs wide across the verge
// into the wall glances off it and rides on along it, and steered back at
// full throttle reaches the road again within seconds.
TEST_F(OffRoadTest, ABikeThatRunsIntoTheWallRidesBackOntoEveryRoad) {
  for (const char* map : kMaps) {
    SCOPED_TRACE(map);
    ASSERT_TRUE(RideOn(map));
    driver->set_enabled(false);
    // Below the speed at which a wall throws the rider off.
    for (int i = 0; i < 60 * 3 && bike->speed.now > 40; ++i) {
      bike->set_brake(1);
      bike->handle.target = 0;
      Frames(1);
    }
    const float out = Side() > 0 ? 1.0f : -1.0f;
    // How far the wall on that side is from the bike's middle.
    auto toWall = [&] {
      const RoadData::Data* line = road->GetData(bike->roadLineIndex);
      RaycastHit hit;
      Vector3 from = Root(bike)->position() + Vector3{0, 0.5f, 0};
      return Physics::Raycast(from, line->lineRightDirection * out, hit, 40, 1 << 10) ? hit.distance : 40.0f;
    };
    // Runs wide at 40 km/h across the verge until it touches the wall.
    int frames = 0;
    for (; frames < 60 * 10 && toWall() > 0.6f; ++frames) {
      Hold(bike, 40);
      bike->handle.target = 0.4f * out;
      Frames(1);
      ASSERT_FALSE(bike->isCrashed);
    }
    ASSERT_LE(toWall(), 0.6f) << "reached the wall";
    // Held against the wall for a second, as a player still steering wide.
    float nearest = toWall();
    for (int i = 0; i < 60; ++i) {
      Hold(bike, 40);
      bike->handle.target = 0.3f * out;
      Frames(1);
      nearest = std::min(nearest, toWall());
    }
    EXPECT_GT(nearest, 0.0f) << "stays on the road side of the wall";
    EXPECT_GE(bike->speed.now, 25) << "km/h, riding on along the wall";
    EXPECT_FALSE(bike->isCrashed);
    RideBack back = SteerBack();
    EXPECT_LT(back.frames, 60 * 4) << "back on the road within 4 s";
    EXPECT_FALSE(back.fell);
  }
}

// A rider must tell the verge from the wall at a glance: on every road their
// colours are clearly apart.
TEST_F(OffRoadTest, TheVergeLooksUnlikeTheWallOnEveryRoad) {
  for (const char* map : kMaps) {
    SCOPED_TRACE(map);
    ResetEngine();
    ASSERT_TRUE(SceneManager::LoadScene(std::string("InGame - ") + map));
    GameObject* verge = GameObject::Find("Grass 00");
    GameObject* wall = GameObject::Find("Wall 00");
    ASSERT_TRUE(verge && wall);
    EXPECT_EQ(verge->layer(), riding_test::kRoadGrass);
    EXPECT_EQ(wall->layer(), 10);
    Color a = verge->GetComponent<MeshRenderer>()->material.color;
    Color b = wall->GetComponent<MeshRenderer>()->material.color;
    Color d = a - b;
    EXPECT_GT(std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b), 0.2f);
  }
}
