/*
 * Checks the driving model by running frames of a small world and reading the controller's state
 * afterwards. A typical test puts a bike on the fixture's road, sets throttle, brake, reverse or
 * handlebar, advances some frames and compares speed, force, position or log lines with the rule.
 * Where a step reads a value left by the frame before, the test overwrites that value and runs
 * exactly one step. The speed and handlebar records are also driven directly, without a bike.
 * Developer mode and the collected logs outlast a single bike, so the test that uses them resets
 * them itself.
 */
#include "riding/MotorbikeController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/GameEnvironment.h"
#include "core/AudioObject.h"
#include "core/CTime.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "race/InGameManager.h"
#include "riding/RideTestFixture.h"
#include "riding/RoadData.h"

using namespace engine;
using riding_test::RideTest;

namespace {

// The road is laid before a bike is created, because a grid place without ground only logs a
// warning and then lets the bike fall.
class MotorbikeTest : public RideTest {
 protected:
  void SetUp() override {
    RideTest::SetUp();
    Ground(riding_test::kRoadNormal, -50, 2000);
  }
  // In degrees and wrapping at a full turn, so two headings are compared through DeltaAngle.
  float Heading(MotorbikeController* bike) { return Root(bike)->eulerAngles().y; }
};

}  // namespace

TEST_F(MotorbikeTest, NoDriveBeforeTheGreenSignalButTheEngineRevs) {
  MotorbikeController* bike = Bike({0, 0, 0}, {0, 0, 1}, false);
  bike->set_neutralRPMEnable(true);
  bike->set_accelerator(1);
  Frames(60);
  EXPECT_EQ(bike->speed.now, 0);
  EXPECT_EQ(bike->accelerationForce, 0);
  EXPECT_NEAR(Root(bike)->position().z, 0, 1e-4f);
  // Free revs follow the throttle; at full throttle they sit on the limiter.
  float a = bike->nowRPMRatio;
  // The limiter alternates between two values, and which one comes first depends on the number of
  // frames run, so two neighbouring frames are read and either order is accepted.
  Frames(1);
  float b = bike->nowRPMRatio;
  EXPECT_TRUE((a == 1.0f && b == MotorbikeController::OVER_RPM_RATIO) ||
              (b == 1.0f && a == MotorbikeController::OVER_RPM_RATIO))
      << a << " " << b;
  // A missing sound object reads as -1, which fails the check instead of crashing the test.
  EXPECT_GT(bike->engineAudio2.obj ? bike->engineAudio2.obj->volume() : -1, 0);
  bike->set_accelerator(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(bike->nowRPMRatio, 0.5f);
  bike->set_brake(1);
  Frames(10);
  EXPECT_EQ(bike->brakeForce, 0) << "the gate holds the brake too";
}

TEST_F(MotorbikeTest, BrakeSharesFollowTheWheelsOnTheGround) {
  MotorbikeController* bike = Bike();
  SpeedUp(bike, 60);
  bike->set_brake(0.5f);
  // The ground step of the frame before says which wheels touch.
  struct Case {
    // The two single-wheel values share the brake 0.9 to 0.1, which adds up to the full share of
    // 3.
    int wheels;
    float share;
  } cases[] = {{3, 1}, {1, 0.9f}, {2, 0.1f}, {0, 0}};
  for (const Case& c : cases) {
    bike->wheelOnGround = c.wheels;
    // Taken before the step, since the step changes the speed the torque depends on. The 0.5 is
    // the half-pulled brake.
    float full = bike->TotalBrakeTorque(bike->speed.uNow) * 0.5f;
    // One step only: the forced contact holds until the ground is probed again.
    World::Get().Step(riding_test::kFrame);
    EXPECT_NEAR(bike->brakeForce, full * c.share, 0.05f) << "wheels " << c.wheels;
  }
  // A combined road brake offset above 1 leaves no brake at all; below it, the rest.
  bike->roadDirtResistance.distance = bike->roadGrassResistance.distance = 100;
  bike->roadDirtResistance.Update(bike->speed, 0, false);
  bike->roadGrassResistance.Update(bike->speed, 0, false);
  Frames(1);  // the road routine sums them: 0.8 + 0.8
  // Both wheels are put down, so a brake force of zero can only come from the road offsets, whose
  // sum of 1.6 is above 1.
  bike->wheelOnGround = 3;
  World::Get().Step(riding_test::kFrame);
  EXPECT_EQ(bike->brakeForce, 0);
}

TEST_F(MotorbikeTest, ReverseStopsAtItsFloorAndSpeedComesBackToZero) {
  MotorbikeController* bike = Bike();
  bike->set_reverse(true);
  std::vector<float> speeds;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    speeds.push_back(bike->speed.now);
  }
  // The reverse top speed is negative, so it is the lowest value allowed.
  for (float s : speeds) EXPECT_GE(s, bike->reverseTopSpeed);
  // Held at the floor, then the least rolling resistance of one step takes off its share.
  float step = CTime::instance()->storedDeltaTime();
  // The floor is applied before the resistance. With a floor of -5, a resistance of 2 and a step
  // of 0.02 s, the bike would settle at -4.96.
  EXPECT_NEAR(speeds.back(), bike->reverseTopSpeed + GameEnvironment::Current()->motorbike.moveResistanceMinForce * step,
              1e-4f);
  EXPECT_LT(bike->mileage, 0) << "reversing takes mileage off";
  bike->set_reverse(false);
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    // Resistance has to end at zero; a step that carried on would push the bike forward.
    EXPECT_LE(bike->speed.now, 0) << "never past zero";
  }
  EXPECT_EQ(bike->speed.now, 0);
  float mileage = bike->mileage;
  Vector3 at = Root(bike)->position();
  Frames(30);
  EXPECT_EQ(bike->mileage, mileage) << "standing still";
  EXPECT_NEAR((Root(bike)->position() - at).magnitude(), 0, 1e-4f);
}

TEST_F(MotorbikeTest, SpeedIsCappedByTheTopSpeedLessTheNegativeBonus) {
  MotorbikeController* bike = Bike();
  bike->speed.top = 120;
  bike->speed.topSubOffset1 = -15;
  bike->set_accelerator(1);
  float most = 0;
  for (int i = 0; i < 900; ++i) {
    Frames(1);
    // The highest speed is kept rather than the last one, so even a single frame above the cap
    // fails.
    most = std::fmax(most, bike->speed.now);
  }
  // 120 less 15. The equality also demands that the bike really gets there, while totalTop leaves
  // the negative bonus out.
  EXPECT_FLOAT_EQ(most, 105);
  EXPECT_FLOAT_EQ(bike->speed.totalTop(), 120) << "the speedometer's end";
}

TEST_F(MotorbikeTest, SteeringTurnsAboutThePivotUnlessTheRadiusIsTooLarge) {
  struct Case {
    float handle;
    bool turns;
  } cases[] = {{0, false}, {0.002f, false}, {0.3f, true}, {-0.3f, true}};
  float x = -20;
  for (const Case& c : cases) {
    MotorbikeController* bike = Bike({x, 0, 0});
    x += 10;
    SpeedUp(bike, 100);
    bike->handle.target = c.handle;
    Frames(20);
    // Distance from the bike to the point it turns about, which grows as the curve angle shrinks.
    // With a wheel base of 1.4, 10 degrees give about 7.9 and 0.09 degrees about 891.
    float w = bike->wheelBase * std::tan((90 - bike->curve.uNowAngle) * Mathf::Deg2Rad);
    float heading = Heading(bike);
    Frames(20);
    // A left turn from 0 may read 350, which has to count as -10.
    float turned = Mathf::DeltaAngle(heading, Heading(bike));
    if (c.turns) {
      EXPECT_LT(w, MotorbikeController::CURVE_PIVOT_POINT_MAX_WIDTH) << c.handle;
      // The product is positive only when both signs agree: -10 degrees with a handlebar of -0.3
      // gives 3.
      EXPECT_GT(turned * c.handle, 0.5f) << "turns toward the handlebar: " << c.handle;
    } else {
      // A zero angle is tested on its own, because the tangent of a rounded right angle can come
      // out as a huge negative number.
      EXPECT_TRUE(bike->curve.uNowAngle == 0 || w >= MotorbikeController::CURVE_PIVOT_POINT_MAX_WIDTH) << c.handle;
      EXPECT_EQ(turned, 0) << c.handle;
    }
    // Removed so that each case rides alone.
    World::Get().DestroyImmediate(bike->gameObject());
  }
}

TEST_F(MotorbikeTest, PositionValueCountsLapsLinesAndDistance) {
  StraightTrack(150, 10);

  MotorbikeController* a = Bike({-3, 0, 40});
  MotorbikeController* b = Bike({3, 0, 40});
  EXPECT_EQ(a->forwardDriveAngle(), 0);
  b->resultBoard.lap = 2;  // one more lap counted
  Frames(1);
  // Progress is measured at the front point of the bike, not at its root.
  float front = a->model->position.front->position().z;
  EXPECT_EQ(a->roadLineIndex, static_cast<int>(front / 10));
  EXPECT_NEAR(a->roadDistanceFromLine, std::fmod(front, 10.0f), 1e-3f);
  EXPECT_NEAR(a->positionValue, a->roadDistanceFromLine + a->roadLineIndex * 100, 1e-2f);
  EXPECT_FLOAT_EQ(b->positionValue - a->positionValue, 1000000);
  EXPECT_NEAR(a->forwardDriveAngle(), 0, 1e-3f);
  // No frame runs after the turn, so the angle must come from the current rotation when asked.
  Root(a)->set_rotation(Quaternion::Euler(0, 150, 0));
  EXPECT_NEAR(a->forwardDriveAngle(), 150, 1e-2f);
}

TEST_F(MotorbikeTest, TheRecordsKeepTheirRulesAtTheEdges) {
  // A step of no time keeps the last rate of change (no NaN reaches the pose).
  MotorbikeController::FollowSpeed follow;
  // A rise of 50 within 0.1 s is a rate of 500 per second.
  follow.SetNow(50, 0.1f);
  EXPECT_FLOAT_EQ(follow.diff, 500);
  follow.SetNow(50, 0);
  EXPECT_FLOAT_EQ(follow.diff, 500);
  EXPECT_FALSE(std::isnan(follow.now));
  // The follower drops at most `force` per second, rises at once.
  follow.SetNow(0, 0.05f);
  // The fall is limited to 500 per second, so 0.05 s takes 25 off the 50.
  EXPECT_FLOAT_EQ(follow.now, 25);
  follow.SetNow(-10, 0.1f);
  // The limit would allow a fall to -25, so the follower stops at the value it was given.
  EXPECT_FLOAT_EQ(follow.now, -10);

  MotorbikeController::Speed s;
  s.AddReduce(30);
  s.SetNow(100, 0.5f);
  // The pending reduction comes off the new speed once. The next call starts without it, or -5.7
  // would have become -35.7.
  EXPECT_FLOAT_EQ(s.now, 70);
  EXPECT_FLOAT_EQ(s.now_ms, 70 / 3.6f);
  // Metres covered in the step: 70 km/h is about 19.44 m/s, and half a second of that is about
  // 9.72.
  EXPECT_FLOAT_EQ(s.now_mms, 70 / 3.6f * 0.5f);
  EXPECT_EQ(s.int_now, 70);
  s.SetNow(-5.7f, 0.5f);
  EXPECT_EQ(s.int_now, -5) << "toward zero";
  EXPECT_EQ(s.int_uNow, 5);
  EXPECT_TRUE(s.int_isDiff);
  EXPECT_EQ(s.reduce, 0);

  MotorbikeController::Handle h;
  h.target = -1;
  h.Update(0, 0.1f);
  // The handlebar moves 3 units per second here, so 0.1 s gives 0.3 towards the target.
  EXPECT_FLOAT_EQ(h.now, -0.3f);
  EXPECT_FLOAT_EQ(h.nowAngle, -0.3f * 45);
  EXPECT_EQ(h.sign, -1);
  h.Update(0, 1);
  EXPECT_FLOAT_EQ(h.now, -1) << "no overshoot";
}

TEST_F(MotorbikeTest, TheReversingTraceIsForDevelopersOnly) {
  for (bool developer : {false, true}) {
    Application::set_developerMode(developer);
    logs.clear();
    MotorbikeController* bike = Bike({developer ? 5.0f : -5.0f, 0, 0});
    bike->set_reverse(true);
    Frames(30);
    EXPECT_EQ(CountLogs("v.m_nowSpeed") > 0, developer);
    // A bike left reversing would write the trace itself once developer mode is on, and the second
    // round would then pass without its own bike.
    World::Get().DestroyImmediate(bike->gameObject());
  }
  Application::set_developerMode(false);
}

TEST_F(MotorbikeTest, AGridPlaceWithoutGroundKeepsItsHeightAndSaysSo) {
  MotorbikeController* bike = Bike({5000, 3, 5000});
  EXPECT_TRUE(HasLog(LogType::Warning, "no ground under the grid place"));
  EXPECT_NEAR(Root(bike)->position().y, 3, 1e-3f);
  Frames(30);
  EXPECT_LT(Root(bike)->position().y, 3) << "then it falls";
  EXPECT_FALSE(std::isnan(Root(bike)->position().y));
}

TEST_F(MotorbikeTest, ASecondRaceSetUpReplacesTheRaceModel) {
  MotorbikeController* bike = Bike();
  // These references turn false when their object is destroyed, which is how the test sees that
  // the old model and its visible body are gone.
  Ref<MotorbikeModel> first = bike->model.get();
  Ref<GameObject> firstRender = first->render->gameObject();
  bike->InitializePlay({0, 0, 20}, {0, 0, 1}, true);
  EXPECT_FALSE(first);
  EXPECT_FALSE(firstRender);
  ASSERT_TRUE(bike->model);
  EXPECT_NE(bike->model.get(), first.get());
  EXPECT_NEAR(Root(bike)->position().z, 20, 1e-3f);
  EXPECT_EQ(bike->model->gameObject()->name(), "<Model> " + bike->gameObject()->name());
  EXPECT_EQ(bike->model->render->gameObject()->name(), "<Render> " + bike->gameObject()->name());
  EXPECT_FALSE(bike->modelOriginal->gameObject()->activeSelf()) << "the display model is hidden";
  // Show mode takes the race model away and shows the display model.
  bike->InitializeShow({0, 0, 0}, {0, 0, 0}, true);
  Frames(1);
  EXPECT_FALSE(bike->model);
  EXPECT_TRUE(bike->modelOriginal->gameObject()->activeSelf());
  EXPECT_FALSE(bike->play);
}

// A template edited into numbers the ride cannot work with is mended as the
// bike wakes: each refused number is logged with the template and member.
TEST_F(MotorbikeTest, AuthoredNumbersOutsideTheirRangeAreRefusedWhenTheBikeWakes) {
  // With hooks suspended the new object does not wake, so the numbers can be changed first, as if
  // the template had held them.
  engine::World::Get().SuspendHooks();
  engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Prefab/Motorbike/Motorbike_01"));
  engine::World::Get().ResumeHooks();
  auto* bike = go->GetComponent<MotorbikeController>();
  bike->wheelBase = 0;
  // NaN is neither below nor above a limit, so a check that only looks for values past the ends
  // would let it through.
  bike->bodyHeight = std::nanf("");
  bike->speed.top = INFINITY;
  bike->changeGearSpeedRatios = {0, -3, 0.5f};
  engine::World::Get().WakeHierarchy(go);
  EXPECT_FLOAT_EQ(bike->wheelBase, 1.4f);
  EXPECT_FLOAT_EQ(bike->bodyHeight, 1.0f);
  EXPECT_FLOAT_EQ(bike->speed.top, 100.0f);
  // Entries are judged one by one: only -3 is replaced, by 1, and zero is accepted.
  EXPECT_EQ(bike->changeGearSpeedRatios, (std::vector<float>{0, 1, 0.5f}));
  EXPECT_TRUE(HasLog(engine::LogType::Error, "wheelBase 0.000000 is outside 0.300000..5.000000; 1.400000 is used"));
  EXPECT_TRUE(HasLog(engine::LogType::Error, "bodyHeight nan is outside"));
  // A ride on the replaced numbers must still give a finite position.
  bike->InitializePlay({0, 0, 0}, {0, 0, 1}, true);
  Frames(5);
  EXPECT_TRUE(std::isfinite(bike->model->root->position().y));
}
