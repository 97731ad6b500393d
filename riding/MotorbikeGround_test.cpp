// Ground contact, road surfaces, road limits and forward probes of the driving model.
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameEnvironment.h"
#include "app/GameSetting.h"
#include "core/AudioObject.h"
#include "core/CTime.h"
#include "engine/core/World.h"
#include "race/InGameManager.h"
#include "riding/RideTestFixture.h"

using namespace engine;
using riding_test::RideTest;
using Road = MotorbikeController::RoadType;

namespace {

// Folds an Euler angle read as 0 to 360 into -180 to 180, so 350 comes back as -10. The tests can
// then compare pitch around zero and subtract two readings. Positive is nose down.
float Pitch(Transform* t) {
  float x = t->localEulerAngles().x;
  return x > 180 ? x - 360 : x;
}

// Holds a bike near a speed by throttling below it and coasting above.
void Hold(MotorbikeController* bike, float kph) {
  // The throttle is only on or off and is chosen from the speed before the coming frame, so the
  // bike hovers around the target instead of sitting on it. Checks that use this have to allow for
  // that ripple.
  if (bike->speed.now < kph)
    bike->set_accelerator(1);
  else
    bike->set_accelerator(0);
}

class GroundTest : public RideTest {};

}  // namespace


// The upper level ends at z = 30, six metres ahead of the start, and the lower one lies 0.6 m
// below. At 12 km/h the bike covers at most about 13 m in the 240 frames, slow enough for the
// front wheel to hang free while the rear still rolls. In wheelOnGround, 2 is the rear wheel alone
// and 3 is both.
TEST_F(GroundTest, AFrontWheelOffALedgeTipsTheNoseUntilBothWheelsAreDownAgain) {
  Ground(riding_test::kRoadNormal, -20, 30, 1.0f);
  Ground(riding_test::kRoadNormal, 30, 200, 0.4f);
  MotorbikeController* bike = Bike({0, 1, 24});
  bool tipped = false, rearOnlyThenBoth = false;
  int before = 3;
  for (int i = 0; i < 240; ++i) {
    Hold(bike, 12);
    Frames(1);
    // While the rear still rolls on the upper level the nose drops about it.
    if (bike->wheelOnGround == 2 && Pitch(Root(bike)) > 0.5f && Root(bike)->position().y > 0.95f) tipped = true;
    // Only a direct step from 2 to 3 counts, so a bike that leaves the ground completely and lands
    // flat does not pass. Starting before at 3 keeps the first frame from matching.
    if (before == 2 && bike->wheelOnGround == 3) rearOnlyThenBoth = true;
    before = bike->wheelOnGround;
    // Stops at the frame where the height first becomes NaN, rather than letting it surface only
    // in the final comparisons.
    ASSERT_FALSE(std::isnan(Root(bike)->position().y));
  }
  EXPECT_TRUE(tipped);
  EXPECT_TRUE(rearOnlyThenBoth);
  EXPECT_EQ(bike->wheelOnGround, 3);
  EXPECT_NEAR(Root(bike)->position().y, 0.4f, 0.02f) << "both wheels on the lower level";
  EXPECT_NEAR(Pitch(Root(bike)), 0, 0.5f);
}

// Two roads lie above each other at heights 0 and -8. Switching the upper one off starts a fall
// without any forward speed or ledge, so only the airborne rules for gravity and pitch act on the
// bike.
TEST_F(GroundTest, InTheAirThePitchEasesToItsFlyingAngleAndTheFallGrows) {
  GameObject* ground = Ground(riding_test::kRoadNormal, -20, 200);
  Ground(riding_test::kRoadNormal, -20, 200, -8);
  MotorbikeController* bike = Bike();
  Frames(2);
  // The ground goes from under the bike: it falls toward the lower one.
  ground->SetActive(false);
  const auto& env = *GameEnvironment::Current();
  // The baseline is read a few frames into the fall, once no wheel touches. The checks compare
  // changes over the next 30 frames, so whatever happened during the takeoff cancels out.
  Frames(3);
  ASSERT_EQ(bike->wheelOnGround, 0);
  float gravity = bike->gravity, pitch = Pitch(Root(bike));
  Frames(30);
  float step = CTime::instance()->storedDeltaTime();
  ASSERT_EQ(bike->wheelOnGround, 0);
  // Fall speed and pitch both change by a fixed rate times the frame time, so 30 frames give
  // exactly 30 steps. The pitch check holds only while the flying angle has not been reached
  // within those frames.
  EXPECT_NEAR(bike->gravity - gravity, env.gravityAcceleration * step * 30, 1e-3f);
  EXPECT_NEAR(Pitch(Root(bike)) - pitch, env.motorbike.xAngleOnFlyFade * step * 30, 1e-2f)
      << "toward " << env.motorbike.xAngleOnFly;
  // Leaves the loop at the first frame with both wheels down. The limit of 120 frames, two
  // seconds, keeps a missed landing from hanging the test.
  for (int i = 0; i < 120 && bike->wheelOnGround != 3; ++i) Frames(1);
  EXPECT_EQ(bike->wheelOnGround, 3);
  // The probes of the next physics step confirm the landing.
  for (int i = 0; i < 3 && bike->gravity != 0; ++i) Frames(1);
  EXPECT_EQ(bike->gravity, 0) << "landing ends the fall";
  EXPECT_NEAR(Root(bike)->position().y, -8, 0.02f);
}

// Resistance is the stored distance over 20 m, capped at 1, while the distance itself goes on to
// 30 m. Tarmac takes it off at twice the rate: after 10 m of dirt it is 0.5, after 40 m it is 1
// with 30 m stored, and 15 m of tarmac brings it back to 0.
TEST_F(GroundTest, NormalDirtBuildsUpWithDistanceAndWearsOffOnTarmac) {
  Ground(riding_test::kRoadNormal, -20, 20);
  Ground(riding_test::kRoadNormalDirt, 20, 100);
  Ground(riding_test::kRoadNormal, 100, 400);
  MotorbikeController* bike = Bike();
  // A reference, so each check below reads the current values and not those at the start.
  const auto& dirt = bike->roadNormalDirtResistance;
  float onDirt = 0, onTarmacAfter = 0;
  bool checked10 = false, checked40 = false, checkedBack = false;
  for (int i = 0; i < 3000 && !checkedBack; ++i) {
    Hold(bike, 40);
    Frames(1);
    // Adds up the travel of each frame by the surface under the bike. At 40 km/h a frame is about
    // 0.185 m, so a threshold is overshot by less than 0.01 of resistance, inside the 0.02
    // allowed.
    if (bike->road == Road::NormalDirt) onDirt += bike->speed.uNow_mms;
    // Requiring some dirt first leaves out the tarmac before the dirt strip.
    if (bike->road == Road::Normal && onDirt > 0) onTarmacAfter += bike->speed.uNow_mms;
    if (!checked10 && onDirt >= 10) {
      checked10 = true;
      EXPECT_NEAR(dirt.resistance, 0.5f, 0.02f) << "10 m of 20";
      EXPECT_NEAR(dirt.brakeResistanceOffset, dirt.resistance * MotorbikeController::ROAD_NORMAL_DIRT_RESISTANCE_BRAKE_RESISTANCE,
                  1e-5f);
    }
    if (!checked40 && onDirt >= 40) {
      checked40 = true;
      EXPECT_EQ(dirt.resistance, 1);
      EXPECT_EQ(dirt.distance, MotorbikeController::ROAD_NORMAL_DIRT_RESISTANCE_LIMIT_DISTANCE);
    }
    // At 14 m the stored distance is 30 - 28 = 2 m, a resistance of 0.1. The half-metre window is
    // wider than a frame's travel, so the ride cannot jump over it.
    if (checked40 && onTarmacAfter >= 14 && onTarmacAfter < 14.5f) {
      EXPECT_GT(dirt.resistance, 0) << "not yet off";
    }
    if (checked40 && onTarmacAfter >= 15.2f) {
      checkedBack = true;
      EXPECT_EQ(dirt.resistance, 0) << "30 - 2 x 15";
      EXPECT_EQ(dirt.distance, 0);
    }
  }
  // The checks sit inside conditions, so these flags make the test fail if the ride ends before
  // reaching them.
  EXPECT_TRUE(checked10 && checked40 && checkedBack);
  EXPECT_EQ(bike->roadDirtEnterCount, 1);
}

// Unlike the dirt, the curb has no build-up: its resistance is 1 in the first frame on it and 0 in
// the first frame on tarmac. The second curb ends at a three metre drop, so the bike leaves it
// into the air and not onto another surface.
TEST_F(GroundTest, TheCurbActsAtOnceGoesAtOnceAndStaysWhileAirborne) {
  Ground(riding_test::kRoadNormal, -20, 20);
  Ground(riding_test::kRoadCurb, 20, 40);
  Ground(riding_test::kRoadNormal, 40, 80);
  Ground(riding_test::kRoadCurb, 80, 100);
  Ground(riding_test::kRoadNormal, 100, 300, -3);  // a drop beyond the second curb
  MotorbikeController* bike = Bike();
  const auto& curb = bike->roadCurbResistance;
  Road last = Road::Normal;
  int checks = 0;
  bool flewWithCurb = false;
  for (int i = 0; i < 1500 && Root(bike)->position().z < 120; ++i) {
    Hold(bike, 50);
    Frames(1);
    // The road routine runs after the ground step of the same frame.
    if (bike->road == Road::Curb && last != Road::Curb) {
      EXPECT_EQ(curb.resistance, 1);
      EXPECT_EQ(curb.moveResistanceOffset, MotorbikeController::ROAD_CURB_RESISTANCE_MOVE_RESISTANCE);
      ++checks;
    }
    if (bike->road == Road::Normal && last == Road::Curb) {
      EXPECT_EQ(curb.resistance, 0) << "gone in the first frame on tarmac";
      ++checks;
    }
    // Counts only a flight that begins straight from the curb. While no road is under the bike,
    // the last surface's resistance must stay in force.
    if (bike->road == Road::None && last == Road::Curb) flewWithCurb = true;
    if (flewWithCurb && bike->road == Road::None) {
      EXPECT_EQ(curb.resistance, 1);
    }
    last = bike->road;
  }
  // Three changes are certain: onto the first curb, off it onto tarmac, and onto the second.
  // Leaving the second leads into the air and is covered by flewWithCurb instead.
  EXPECT_GE(checks, 3);
  EXPECT_TRUE(flewWithCurb);
}

// Both levels are dirt, with a two metre drop at z = 40, so the flight is the only break in
// contact. The dirt distance must keep growing during it, as if the wheels were still on the
// ground.
TEST_F(GroundTest, OverADirtPatchInTheAirTheDirtKeepsGoing) {
  Ground(riding_test::kRoadDirt, -20, 40, 2);
  Ground(riding_test::kRoadDirt, 40, 300, 0);
  MotorbikeController* bike = Bike({0, 2, 0});
  bool flew = false;
  for (int i = 0; i < 1500 && !flew; ++i) {
    Hold(bike, 45);
    Frames(1);
    if (bike->road == Road::None && bike->roadDirtResistance.distance > 0) {
      flew = true;
      float before = bike->roadDirtResistance.distance;
      Frames(3);
      // The three extra frames may already have ended the flight, so the comparison is made only
      // if the bike is still in the air.
      if (bike->road == Road::None) {
        EXPECT_GT(bike->roadDirtResistance.distance, before);
        EXPECT_TRUE(bike->roadDirtAudio.obj) << "the dirt sound goes on";
      }
    }
  }
  EXPECT_TRUE(flew);
}

// The expected loss follows (angle - 90) / 90 of the speed, never below zero: 135 degrees gives
// 0.5, so 40 of 80 km/h. The rear rises by 0.45 degrees for each km/h lost, 18 degrees in that
// case.
TEST_F(GroundTest, AWallHitTakesSpeedByHowSquarelyItHitAndNeverAddsAny) {
  Ground(riding_test::kRoadNormal, -20, 200);
  struct Case {
    float normalYaw;  // of the wall's normal, against the bike's heading +z
    float reduce;     // of 80 km/h
    float jackknife;  // degrees the rear rises
  } cases[] = {
      {180, 80, 36},     // head-on
      {135, 40, 18},     // at 135 degrees between normal and heading
      {90, 0, 0},        // grazing
      {30, 0, 0},        // moving away from the wall
  };
  float x = -20;
  for (const Case& c : cases) {
    MotorbikeController* bike = Bike({x, 0, 0});
    x += 10;
    Frames(1);
    // Set directly, so the hit works on exactly 80 km/h and the table's figures need no allowance
    // for acceleration.
    bike->speed.now = 80;
    // Turning +z by 180 degrees gives a normal pointing straight back at the bike, the head-on
    // case.
    Vector3 normal = Quaternion::Euler(0, c.normalYaw, 0) * Vector3::forward();
    float pitch = Pitch(Root(bike));
    // Taken before the hit. With a push of 0 the only movement is the rotation, and a rotation
    // about the front contact must leave this point where it was.
    Vector3 front = bike->model->position.frontWheelBottom->position();
    bike->RoadLimitProcess(normal, Vector3::zero(), 0, false);
    EXPECT_NEAR(bike->speed.reduce, c.reduce, 0.05f) << c.normalYaw;
    EXPECT_NEAR(Pitch(Root(bike)) - pitch, c.jackknife, 0.05f) << c.normalYaw;
    EXPECT_NEAR((bike->model->position.frontWheelBottom->position() - front).magnitude(), 0, 1e-3f)
        << "it turns about the front contact";
    World::Get().DestroyImmediate(bike->gameObject());
  }
}

TEST_F(GroundTest, WallSoundsComeHalfASecondApartAtMost) {
  Ground(riding_test::kRoadNormal, -20, 200);
  MotorbikeController* bike = Bike();
  // Restores the speed each time, because a head-on hit takes all of it. Stopping the sound
  // afterwards means that a sound found after the next hit was started by that hit.
  auto hit = [&] {
    bike->speed.now = 60;
    bike->RoadLimitProcess(Vector3::back(), Vector3::zero(), 0, false);
    bool played = static_cast<bool>(bike->roadLimitCrashAudio.obj);
    bike->roadLimitCrashAudio.Stop();
    return played;
  };
  Frames(1);
  EXPECT_TRUE(hit());
  Frames(18);  // 0.3 s
  EXPECT_FALSE(hit());
  // The silent hit at 0.3 s must not restart the wait: counted from it only 0.35 s have passed,
  // and this hit would be silent too.
  Frames(21);  // 0.65 s after the first
  EXPECT_TRUE(hit());
  EXPECT_FALSE(hit()) << "at once again";
}

TEST_F(GroundTest, AWallAheadPushesTheBikeBackAndHoldsIt) {
  Ground(riding_test::kRoadNormal, -20, 200);
  // The response itself: back along the wall's normal by the push, the probe restarting at the nose.
  MotorbikeController* still = Bike({-10, 0, 0});
  Frames(1);
  Vector3 root = Root(still)->position();
  still->RoadLimitProcess(Vector3::back(), Vector3::zero(), 0.3f, true);
  EXPECT_NEAR(Root(still)->position().z, root.z - 0.3f, 1e-4f) << "at standstill no jackknife";
  EXPECT_NEAR((still->v.f_v3rForward.now - still->model->position.front->position()).magnitude(), 0, 1e-4f);

  // Layer 10 is the road limit layer. The box is 8 m wide, so the standing bike at x = -10 is
  // clear of it.
  auto* wall = new GameObject("Wall");
  wall->set_layer(10);
  wall->transform()->set_position({0, 1, 60.5f});
  wall->AddComponent<BoxCollider>()->size = Vector3(8, 2, 1);  // its face toward the bike at z = 60
  MotorbikeController* bike = Bike();
  bool stopped = false;
  for (int i = 0; i < 600; ++i) {
    // After the first contact the throttle gives way to the brake, so the bike can come to rest at
    // the wall instead of driving into it again.
    if (stopped)
      bike->set_brake(1);
    else
      Hold(bike, 70);
    Vector3 last = bike->lastForwardCheckPos;
    Frames(1);
    ASSERT_LT(Root(bike)->position().z, 60) << "never through the wall";
    // The check position moves only when a probe is cast, so this tells whether the hit flag
    // belongs to the current frame.
    bool cast = (bike->lastForwardCheckPos - last).sqrMagnitude() > 0;
    if (cast && bike->v.f_v3rForward.hited) {
      stopped = true;
      EXPECT_NEAR((bike->lastForwardCheckPos - bike->model->position.front->position()).magnitude(), 0, 1e-4f)
          << "the next probe starts at the pushed-back nose";
    }
  }
  EXPECT_TRUE(stopped);
  EXPECT_EQ(bike->speed.now, 0);
}

TEST_F(GroundTest, TheForwardProbeWaitsForHalfAMetreOfTravel) {
  Ground(riding_test::kRoadNormal, -20, 200);
  MotorbikeController* bike = Bike();
  Frames(2);
  // Standing: no probe at all.
  Vector3 last = bike->lastForwardCheckPos;
  Frames(20);
  EXPECT_EQ((bike->lastForwardCheckPos - last).sqrMagnitude(), 0);
  // Moved 0.4 m a frame: a probe every second frame, each over 0.8 m.
  int probes = 0;
  for (int i = 0; i < 20; ++i) {
    // The root is moved by hand with the speed at zero, which makes the travel exact. After one
    // frame 0.4 m is short of the half metre; after two, 0.8 m is enough.
    Root(bike)->set_position(Root(bike)->position() + Vector3(0, 0, 0.4f));
    Vector3 was = bike->lastForwardCheckPos;
    Frames(1);
    if ((bike->lastForwardCheckPos - was).sqrMagnitude() > 0) {
      ++probes;
      // The probe spans the whole distance since the last one, so no stretch of road is left
      // unchecked between probes.
      EXPECT_NEAR((bike->v.f_v3rForward.now - bike->v.f_v3rForward.before).magnitude(), 0.8f, 1e-3f);
    }
  }
  EXPECT_EQ(probes, 10);
}

TEST_F(GroundTest, TheTutorialMarkerCountsOnlyForThePlayerOnTheSecondMapWithButtons) {
  Ground(riding_test::kRoadNormal, -20, 400, 0, 200);
  auto* marker = new GameObject("Tutorial Marker");
  marker->set_layer(30);
  marker->transform()->set_position({0, 2, 20});
  auto* box = marker->AddComponent<BoxCollider>();
  box->size = Vector3(200, 5, 0.3f);
  box->isTrigger = true;
  auto* manager = (new GameObject("InGameManager"))->AddComponent<InGameManager>();
  GameSetting* setting = GameSetting::Current();
  // The first row meets all three conditions: second map, button controls, player's bike. Each
  // other row breaks exactly one of them.
  struct Case {
    int map;
    GameSetting::Controller scheme;
    bool player;
    bool tutorial;
  } cases[] = {{2, GameSetting::Controller::Button, true, true},
               {2, GameSetting::Controller::Button, false, false},
               {1, GameSetting::Controller::Button, true, false},
               {2, GameSetting::Controller::Touch1, true, false}};
  float x = -80;
  for (const Case& c : cases) {
    manager->indexLevelMap = c.map;
    // Cleared for each case, or the first row's success would carry over into the rows that expect
    // none.
    manager->isTutorial = false;
    setting->controller = c.scheme;
    MotorbikeController* bike = Bike({x, 0, 0});
    // Earlier bikes stay in the world, so each case starts 20 m further to the side. The marker
    // spans x from -100 to 100 and covers every lane.
    x += 20;
    bike->isUser = c.player;
    for (int i = 0; i < 240 && bike->model->position.front->position().z < 30; ++i) {
      Hold(bike, 60);
      Frames(1);
    }
    EXPECT_EQ(manager->isTutorial, c.tutorial) << c.map << " " << static_cast<int>(c.scheme) << " " << c.player;
  }
  // The last case left touch controls in the shared setting; the button scheme is put back for the
  // ride below and for whatever runs afterwards.
  setting->controller = GameSetting::Controller::Button;
  // Without a race manager the marker is passed by quietly.
  World::Get().DestroyImmediate(manager->gameObject());
  MotorbikeController* bike = Bike({x, 0, 0});
  for (int i = 0; i < 240 && bike->model->position.front->position().z < 30; ++i) {
    Hold(bike, 60);
    Frames(1);
  }
  EXPECT_GT(bike->model->position.front->position().z, 30);
}

TEST_F(GroundTest, ABikeThatFallsOffTheWorldIsPutBackOnItsLine) {
  Ground(riding_test::kRoadNormal, -20, 400);
  StraightTrack(40, 5);
  MotorbikeController* bike = Bike({3, 0, 52});
  Frames(2);
  // The line index has to be settled before the bike is thrown off, as the place it returns to
  // depends on it.
  ASSERT_EQ(bike->roadLineIndex, 5);
  // Off the side, through the world's floor.
  Root(bike)->set_position({300, -40, 52});
  // Falling alone does not bring x below 100, so that condition ends the loop when the bike has
  // been put back. The other two limits end it if that does not happen.
  for (int i = 0; i < 600 && Root(bike)->position().y > -200 && Root(bike)->position().x > 100; ++i) Frames(1);
  EXPECT_NEAR(Root(bike)->position().x, 0, 1e-3f) << "the middle of its line";
  EXPECT_NEAR(Root(bike)->position().z, 50, 0.5f);
  EXPECT_NEAR(Root(bike)->position().y, 0, 0.05f) << "on the road";
  Frames(10);
  EXPECT_EQ(bike->wheelOnGround, 3);
  EXPECT_TRUE(HasLog(LogType::Log, "fell below the track"));
}

TEST_F(GroundTest, ARespawnOnTheLastLineFacesTheFirst) {
  Ground(riding_test::kRoadNormal, -20, 400, 0, 200);
  StraightTrack(40, 5);
  MotorbikeController* bike = Bike({2, 0, 100});
  Frames(1);
  struct Case {
    int line;
    Vector3 at;
    float heading;
  } cases[] = {{3, {0, 0, 30}, 0}, {39, {0, 0, 390}, 180}};
  for (const Case& c : cases) {
    bike->roadLineIndex = c.line;
    // Set by hand, so finding it false afterwards shows that the respawn itself ends the crash.
    bike->isCrashed = true;
    bike->model->ReSpawn();
    EXPECT_FALSE(bike->isCrashed);
    EXPECT_NEAR(Root(bike)->position().x, c.at.x, 1e-3f) << c.line;
    EXPECT_NEAR(Root(bike)->position().z, c.at.z, 1e-3f) << c.line;
    EXPECT_NEAR(Root(bike)->eulerAngles().y, c.heading, 1e-2f) << "toward the middle of the next line: " << c.line;
    EXPECT_EQ(Root(bike)->eulerAngles().x, 0);
  }
}
