// Engine, gears and engine sound of the driving model.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/GameEnvironment.h"
#include "core/AudioObject.h"
#include "core/CTime.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "riding/BackfireController.h"
#include "riding/RideTestFixture.h"

using namespace engine;
using riding_test::RideTest;

namespace {

// The road is longer than in the general driving tests, since these bikes reach much higher
// speeds.
class EngineTest_ : public RideTest {
 protected:
  void SetUp() override {
    RideTest::SetUp();
    Ground(riding_test::kRoadNormal, -50, 3000);
  }
  // The top speed is set before InitializePlay, which derives the gear thresholds from it. The
  // engine and the handles are then switched on, so the bike can drive from the first frame.
  MotorbikeController* TopSpeed300() {
    engine::GameObject* go = Instantiate(Resources::Load("Prefab/Motorbike/Motorbike_01"));
    auto* bike = go->GetComponent<MotorbikeController>();
    bike->speed.top = 300;
    bike->InitializePlay({0, 0, 0}, {0, 0, 1}, true);
    bike->set_turnOn(true);
    bike->accelerationBrakeHandleEnable = true;
    return bike;
  }
};

}  // namespace

// The thresholds are fixed shares of the top speed: 0.17 of 300 is 51 and 0.83 is 249. Shifting
// down waits until 10 km/h below the upward threshold, so a speed hovering around 99 does not make
// the gears flip back and forth.
TEST_F(EngineTest_, GearsOfATopSpeedOf300ShiftUpAtTheirThresholdAndDownTenBelow) {
  MotorbikeController* bike = TopSpeed300();
  const std::vector<float>& t = bike->v.m_changeGearSpeeds;
  std::vector<float> expected{0, 51, 99, 150, 201, 249};
  ASSERT_EQ(t.size(), expected.size());
  for (size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], expected[i], 1e-3f) << i;
  EXPECT_EQ(bike->v.m_changeGearSpeedsLastIndex, 5);

  // Up through 99 km/h: gear 3 from the frame whose whole speed reaches it.
  bike->set_accelerator(1);
  float before = 0;
  for (int i = 0; i < 600 && bike->gearPosition < 3; ++i) {
    // Holds the speed of the frame before, so the checks can show that the threshold lies between
    // two neighbouring frames.
    before = bike->speed.now;
    Frames(1);
  }
  ASSERT_EQ(bike->gearPosition, 3);
  EXPECT_GE(bike->speed.now, 99);
  EXPECT_LT(before, 99);
  // Slowing: gear 3 holds down to 89 km/h, gear 2 from there.
  SpeedUp(bike, 120);
  // A light brake keeps the loss per frame small, so the crossing is seen closely.
  bike->set_brake(0.2f);
  for (int i = 0; i < 600 && bike->gearPosition == 3; ++i) {
    before = bike->speed.now;
    Frames(1);
    // Asked again after the frame, because that frame may be the one that shifted.
    if (bike->gearPosition == 3) {
      EXPECT_GT(bike->speed.now, 89);
    }
  }
  EXPECT_EQ(bike->gearPosition, 2);
  EXPECT_LE(bike->speed.now, 89);
  EXPECT_GT(before, 89);
}

TEST_F(EngineTest_, TheClutchDipsForAShiftAndTheDriveFollowsIt) {
  MotorbikeController* bike = TopSpeed300();
  bike->set_accelerator(1);
  for (int i = 0; i < 600 && bike->gearPosition < 2; ++i) Frames(1);
  ASSERT_EQ(bike->gearPosition, 2);
  float step = CTime::instance()->storedDeltaTime();
  // It falls by step / 0.3 each frame from 1 until 0.45 or less, then snaps back.
  std::vector<float> seen{bike->clutch};
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    seen.push_back(bike->clutch);
    // The drive is worked out before the clutch moves, so it uses the clutch of the frame before,
    // the last but one entry, together with the speed of that frame.
    float torque = bike->TotalTorque(bike->speed.before) * bike->fuelInjection * seen[seen.size() - 2];
    EXPECT_NEAR(bike->accelerationForce, torque, 1e-3f) << "the drive of frame " << i << " takes the clutch";
  }
  int dip = 0;
  for (size_t k = 0; k < seen.size() && seen[k] < 1; ++k) {
    // The extra 1 counts the fall made in the shifting frame. With steps of 0.02 s the values run
    // 0.933, 0.867, 0.8 and so on.
    EXPECT_NEAR(seen[k], 1 - (k + 1) * step / MotorbikeController::CHANGE_GEAR_CLUTCH_TIME, 1e-4f) << k;
    ++dip;
  }
  // Falling by 0.55 at 1 per 0.3 s takes 0.165 s. Only whole frames count, so one step of
  // difference is allowed.
  EXPECT_NEAR(dip * step, 0.165f, step) << "about 0.165 s";
  EXPECT_EQ(seen[dip], 1);
}

TEST_F(EngineTest_, RevsFollowTheGearsAndHopAtTheLimiter) {
  MotorbikeController* bike = TopSpeed300();
  bike->set_accelerator(1);
  // In gear 1 the revs rise from idle to idle + its range at the shift speed of gear 2.
  for (int i = 0; i < 600 && bike->gearPosition == 1; ++i) {
    Frames(1);
    if (bike->gearPosition == 1 && bike->speed.now > 0) {
      // At 25.5 km/h, half of the shift speed of 51, the revs stand at idle plus half of the
      // range.
      EXPECT_NEAR(bike->nowRPMRatio, bike->idleRPMRatio + bike->speed.now / 51 * bike->idleRPMRatioElse, 1e-3f);
    }
  }
  // A low top speed is reached in the last gear: the limiter hops 1.04, 1, 1.04...
  World::Get().DestroyImmediate(bike->gameObject());
  engine::GameObject* go = Instantiate(Resources::Load("Prefab/Motorbike/Motorbike_01"));
  bike = go->GetComponent<MotorbikeController>();
  // The last gear begins at 0.83 of the top speed, 74.7 here, so a bike at 90 is in gear 6 with no
  // gear left to take the revs down.
  bike->speed.top = 90;
  bike->InitializePlay({5, 0, 0}, {0, 0, 1}, true);
  bike->set_turnOn(true);
  bike->accelerationBrakeHandleEnable = true;
  SpeedUp(bike, 90);
  Frames(30);
  ASSERT_EQ(bike->gearPosition, 6);
  float a = bike->nowRPMRatio;
  Frames(1);
  float b = bike->nowRPMRatio;
  Frames(1);
  EXPECT_NE(a, b);
  // Two frames later the first value is back, which proves a hop and not a drift.
  EXPECT_EQ(a, bike->nowRPMRatio);
  EXPECT_TRUE((a == 1 && b == MotorbikeController::OVER_RPM_RATIO) || (b == 1 && a == MotorbikeController::OVER_RPM_RATIO));
}

TEST_F(EngineTest_, ALaunchFromFullRevsSpinsTheRearWheelForUpToASecond) {
  struct Case {
    float throttle;
    bool spins;
  } cases[] = {{1, true}, {0, false}};
  float x = -10;
  for (const Case& c : cases) {
    // The bike starts with its handles held, so the revs can build up without moving it.
    MotorbikeController* bike = Bike({x, 0, 0}, {0, 0, 1}, false);
    x += 10;
    bike->set_neutralRPMEnable(true);
    bike->set_accelerator(c.throttle);
    Frames(30);
    // Green.
    bike->accelerationBrakeHandleEnable = true;
    // Leaving neutral at high revs is what sets off the spin; with the throttle closed there is
    // nothing to release.
    bike->set_neutralRPMEnable(false);
    float slipTime = 0, step = 0;
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      step = CTime::instance()->storedDeltaTime();
      if (bike->tireSlip > 0) slipTime += step;
    }
    if (c.spins) {
      EXPECT_GT(slipTime, 0.5f);
      // The time limit can only be noticed at the end of a frame, so up to one more step is
      // allowed.
      EXPECT_LE(slipTime, MotorbikeController::NEUTRAL_RPM_TURN_OFF_TIRE_SLIP_MAX_TIME + step);
    } else {
      EXPECT_EQ(slipTime, 0);
    }
    EXPECT_FALSE(bike->neutralRPMEnable()) << "cleared once the spin is over";
    EXPECT_EQ(bike->tireSlip, 0);
  }
}

TEST_F(EngineTest_, AStoppedEngineIsSilentWhileTheWindFollowsTheSpeed) {
  MotorbikeController* bike = Bike();
  SpeedUp(bike, 100);
  bike->set_turnOn(false);
  bike->set_accelerator(0);
  Frames(2);
  EXPECT_EQ(bike->nowRPMRatio, 0);
  // The volumes below are read through these objects, so a missing one ends the test here.
  ASSERT_TRUE(bike->engineAudio1.obj && bike->engineAudio2.obj && bike->windAudio.obj);
  EXPECT_EQ(bike->engineAudio1.obj->volume(), 0);
  EXPECT_EQ(bike->engineAudio2.obj->volume(), 0);
  EXPECT_NEAR(bike->windAudio.obj->volume(), bike->speed.now / MotorbikeController::WIND_AUDIO_VOLUME_VALUE, 1e-4f);
  // Shows that the bike is still fast, so the wind check is not met by two values near zero.
  EXPECT_GT(bike->speed.now, 50);
  bike->set_turnOn(true);
  Frames(1);
  // Either of the two engine sounds may carry the revs at this speed, so only their sum has to be
  // heard.
  EXPECT_GT(bike->engineAudio1.obj->volume() + bike->engineAudio2.obj->volume(), 0);
}

TEST_F(EngineTest_, GearChangesWithTheEngineOffMakeNoSoundAndNoFlame) {
  MotorbikeController* bike = Bike();
  SpeedUp(bike, 160);
  // Coming down from gear 4 or higher gives at least the three changes that are expected later.
  ASSERT_GE(bike->gearPosition, 4);
  bike->set_turnOn(false);
  bike->set_accelerator(0);
  Frames(10);  // the last flame of the ride up goes dark
  // Emptied after the ride up, so an object found later can only come from a sound started during
  // the slowdown.
  for (auto* audio : {&bike->gearDownAudio, &bike->gearUpAudio, &bike->backfireAudio}) audio->obj = nullptr;
  bike->set_brake(1);
  auto* renderer = bike->model->backfires[0]->GetComponent<MeshRenderer>();
  int changes = 0, flames = 0;
  for (int i = 0; i < 900 && bike->gearPosition > 1; ++i) {
    Frames(1);
    if (bike->v.m_changeGear) ++changes;
    if (renderer->enabled()) ++flames;
  }
  // Without this count the silence could simply mean that no gear changed.
  EXPECT_GE(changes, 3) << "the gears still follow the speed";
  EXPECT_FALSE(bike->gearDownAudio.obj) << "no gear-down sound";
  EXPECT_FALSE(bike->gearUpAudio.obj);
  EXPECT_FALSE(bike->backfireAudio.obj);
  EXPECT_EQ(flames, 0);
}

TEST_F(EngineTest_, ABackfireFlashesItsFlameThreeToFiveTimes) {
  MotorbikeController* bike = Bike();
  ASSERT_FALSE(bike->model->backfires.empty());
  BackfireController* flame = bike->model->backfires[0].get();
  auto* renderer = flame->GetComponent<MeshRenderer>();
  Frames(2);
  EXPECT_FALSE(renderer->enabled());
  // The number of flashes is drawn at random, so several rounds are run.
  for (int round = 0; round < 5; ++round) {
    flame->set_active(true);
    // The flame shows at once, before any frame has run.
    EXPECT_TRUE(renderer->enabled());
    int flashes = 0;
    // Taken after the start, so it already holds the first draw and only later changes are
    // counted. Three to five draws therefore give two to four changes.
    Vector3 scale = flame->transform()->localScale();
    // The frame limit ends the loop even if the flame never goes out, and the check after it then
    // fails.
    for (int i = 0; i < 20 && flame->active(); ++i) {
      Frames(1);
      Vector3 now = flame->transform()->localScale();
      if (!(now == scale)) ++flashes;
      scale = now;
      EXPECT_GE(now.z, flame->randomMinScale.z);
      EXPECT_LE(now.z, flame->randomMaxScale.z);
    }
    EXPECT_FALSE(flame->active());
    EXPECT_FALSE(renderer->enabled());
    EXPECT_GE(flashes, 2) << "three to five draws (two neighbours may repeat)";
    // One less than the maximum, because the first draw is the starting value and not a change.
    EXPECT_LE(flashes, BackfireController::SHOW_MAX_COUNT - 1);
  }
}
