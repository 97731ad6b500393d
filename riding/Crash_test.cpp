#include <gtest/gtest.h>

#include <cmath>

#include "core/CTime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "race/UI_InGame_Main.h"
#include "riding/MotorbikeModel.h"
#include "riding/Ragdoll.h"
#include "riding/RideTestFixture.h"
#include "riding/RiderModel.h"

using namespace engine;
using riding_test::kFrame;

namespace {

class CrashTest : public riding_test::RideTest {
 protected:
  // A road of 30 lines (300 m) with the player's bike and rider on it.
  MotorbikeController* Racer(const Vector3& at = {0, 0, 5}) {
    Ground(riding_test::kRoadNormal, -20, 320);
    road = StraightTrack(30, 8);
    MotorbikeController* bike = Bike(at);
    rider = Rider(bike);
    return bike;
  }
  // A wall across the road whose near face is at z.
  GameObject* Wall(float z) {
    auto* wall = new GameObject("Wall");
    wall->set_layer(MotorbikeModel::ROAD_LIMIT_LAYER);
    wall->transform()->set_position({0, 1, z + 0.5f});
    wall->AddComponent<BoxCollider>()->size = Vector3(20, 2, 1);
    return wall;
  }
  // Full throttle held at `kph` until the bike crashes or `frames` pass.
  bool RideInto(MotorbikeController* bike, float kph, int frames = 600) {
    for (int i = 0; i < frames && !bike->isCrashed; ++i) {
      if (bike->speed.now < kph)
        bike->set_accelerator(1);
      else
        bike->set_accelerator(0);
      Frames(1);
    }
    return bike->isCrashed;
  }
  RoadData* road = nullptr;
  RiderController* rider = nullptr;
};

// What the crash test reads: the race screen's speedometer when there is one,
// the bike's own whole speed otherwise.
TEST_F(CrashTest, TheWallThrowsThePlayerOffFromFiftyKilometresAnHour) {
  struct Case {
    bool screen;
    float screenKph;
    float bikeKph;
    bool crash;
  } cases[] = {
      {true, 49, 80, false},  // the speedometer's 49 rules, whatever the bike does
      {true, 50, 80, true},
      {false, 0, 45, false},  // no race screen: the bike's own speed
      {false, 0, 70, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen << " " << c.screenKph << " bike " << c.bikeKph);
    SetUp();
    MotorbikeController* bike = Racer();
    UI_InGame_Main* hud = nullptr;
    if (c.screen) hud = (new GameObject("UI_InGame_Main"))->AddComponent<UI_InGame_Main>();
    Wall(120);
    bool crashed = false;
    for (int i = 0; i < 900 && !crashed; ++i) {
      bike->set_accelerator(bike->speed.now < c.bikeKph ? 1 : 0);
      if (hud) hud->speedCheckCol = c.screenKph;
      Frames(1);
      crashed = bike->isCrashed;
    }
    EXPECT_EQ(crashed, c.crash);
    EXPECT_EQ(bike->model->isPlayerDie, c.crash);
    EXPECT_EQ(HasLog(LogType::Log, "Road Limit"), c.crash);
    TearDown();
  }
}

TEST_F(CrashTest, AComputerRidersBikeNeverCrashes) {
  MotorbikeController* bike = Racer();
  bike->user = false;
  Wall(120);
  EXPECT_FALSE(RideInto(bike, 90));
  EXPECT_FALSE(bike->model->isPlayerDie);
}

TEST_F(CrashTest, TheRiderFliesAsARagdollAndTheBikeComesBackThreeSecondsLater) {
  MotorbikeController* bike = Racer();
  Wall(120);
  ASSERT_TRUE(RideInto(bike, 80));
  float crashSpeed = bike->speed.now;
  Ragdoll* ragdoll = rider->_ragdoll.get();
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_TRUE(ragdoll->gameObject()->activeSelf());
  EXPECT_FALSE(rider->model->gameObject()->activeSelf()) << "the rider model gives way to the ragdoll";
  EXPECT_FALSE(ragdoll->rb->isKinematic);
  auto* body = Root(bike)->gameObject()->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body->drag, MotorbikeModel::CRASH_LINEAR_DAMPING);
  EXPECT_TRUE(HasLog(LogType::Log, "Road Limit"));

  // The race's pause stops the game clock, not the crash timer.
  CTime::instance()->timeScale = 0;
  Frames(178);
  EXPECT_TRUE(bike->isCrashed) << "not yet three seconds";
  Frames(2);
  EXPECT_FALSE(bike->isCrashed);
  EXPECT_FALSE(bike->model->isPlayerDie);
  EXPECT_FLOAT_EQ(bike->model->coolDownPlayerRespawn, 0);
  EXPECT_FALSE(ragdoll->gameObject()->activeSelf());
  EXPECT_TRUE(rider->model->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(body->drag, 0);
  EXPECT_TRUE(HasLog(LogType::Log, "OnReSpawn"));
  EXPECT_FLOAT_EQ(bike->speed.now, crashSpeed) << "the respawn keeps the speed";
  // Put back on the middle of its line, facing along the road.
  EXPECT_NEAR(Root(bike)->position().x, 0, 1e-3f);
  EXPECT_NEAR(Vector3::Angle(Root(bike)->forward(), Vector3::forward()), 0, 0.5f);
  EXPECT_NEAR((bike->lastForwardCheckPos - bike->model->position.front->position()).magnitude(), 0, 1e-4f)
      << "the forward probe starts again from the nose";

  // It rides on; a second crash reuses the same ragdoll.
  CTime::instance()->timeScale = 1;
  Wall(Root(bike)->position().z + 40);
  ASSERT_TRUE(RideInto(bike, 80));
  EXPECT_EQ(rider->_ragdoll.get(), ragdoll);
}

TEST_F(CrashTest, ASecondWallContactWhileCrashedDoesNotCallTheRiderAgain) {
  MotorbikeController* bike = Racer();
  Wall(120);
  ASSERT_TRUE(RideInto(bike, 80));
  Ragdoll* ragdoll = rider->_ragdoll.get();
  ragdoll->gameObject()->SetActive(false);
  bike->CrashHandle({0, 1, 0});
  EXPECT_FALSE(ragdoll->gameObject()->activeSelf());
}

TEST_F(CrashTest, TheRespawnFacesTheNextLineAndTheLastLineFacesTheFirst) {
  MotorbikeController* bike = Racer();
  Frames(1);
  struct Case {
    int line;
    Vector3 at;
    Vector3 facing;
  } cases[] = {
      {0, {0, 0, 0}, {0, 0, 1}},
      {12, {0, 0, 120}, {0, 0, 1}},
      {29, {0, 0, 290}, {0, 0, -1}},  // around the ring to the first line
  };
  for (const Case& c : cases) {
    Root(bike)->set_position({3, 0.2f, c.at.z + 4});
    bike->roadLineIndex = c.line;
    bike->model->ReSpawn();
    EXPECT_NEAR((Root(bike)->position() - Vector3(c.at.x, 0.2f, c.at.z)).magnitude(), 0, 1e-3f) << c.line;
    EXPECT_NEAR(Vector3::Angle(Root(bike)->forward(), c.facing), 0, 0.5f) << c.line;
  }
}

TEST_F(CrashTest, TheRagdollIsMadeAgainWhenASceneChangeTookIt) {
  MotorbikeController* bike = Racer();
  Wall(120);
  ASSERT_TRUE(RideInto(bike, 80));
  DestroyImmediate(rider->_ragdoll->gameObject());
  EXPECT_EQ(rider->_ragdoll.get(), nullptr);
  Frames(180);
  ASSERT_FALSE(bike->isCrashed);
  Wall(Root(bike)->position().z + 40);
  ASSERT_TRUE(RideInto(bike, 80));
  ASSERT_NE(rider->_ragdoll.get(), nullptr);
  EXPECT_TRUE(rider->_ragdoll->gameObject()->activeSelf());
}

}  // namespace
