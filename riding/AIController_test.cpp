// The computer rider on straight test roads: its probes and their lengths,
// the wall margin, the bike ahead, the aim point, the steering authority, the
// grid line, the rubber band and its reports.
#include "riding/AIController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "riding/LinkController.h"
#include "riding/RideTestFixture.h"

using engine::GameObject;
using engine::Vector3;
using Code = InputController::InputCode;

namespace {

class AITest : public riding_test::RideTest {
 protected:
  struct Rider {
    MotorbikeController* bike;
    AIController* ai;
    LinkController* link;
  };
  RoadData* road = nullptr;

  void SetUp() override {
    RideTest::SetUp();
    Ground(riding_test::kRoadNormal, -20, 400);
    road = StraightTrack(40, 5.5f);
    road->width = 11;
    road->halfWidth = 5.5f;
  }
  Rider Computer(const Vector3& at, int grid = 0, bool user = false) {
    MotorbikeController* bike = Bike(at);
    bike->isUser = user;
    LinkController* link = InGameManager::instance()->AddLink(bike, user);
    auto* ai = (new GameObject("AI"))->AddComponent<AIController>();
    ai->Init();
    ai->raycastRoadLineLayerMask = 1 << 10;
    ai->raycastMotorbikeLayerMask = 1 << 9;
    link->AI = ai;
    ai->Initialize(grid, bike);
    return {bike, ai, link};
  }
  GameObject* Wall(float z) {
    auto* wall = new GameObject("Wall");
    wall->set_layer(10);
    wall->transform()->set_position({0, 1, z + 0.5f});
    wall->AddComponent<engine::BoxCollider>()->size = Vector3(30, 4, 1);
    return wall;
  }
  void Fresh() {
    TearDown();
    SetUp();
  }
  // Runs the rider's late step at a set speed until its next throttle decision.
  void Decide(const Rider& r, float kph) {
    r.ai->ready = true;
    for (int i = 0; i < 20; ++i) {
      r.bike->speed.now = r.bike->speed.uNow = kph;
      float before = r.ai->checkTimer();
      r.ai->LateUpdate();
      if (r.ai->checkTimer() < before || (before > 0 && r.ai->checkTimer() == 0)) return;
    }
    ADD_FAILURE() << "no decision";
  }
};

TEST_F(AITest, ProbesAreTenMetresSlowAndHalfTheSpeedFasterUpToTheBrakingDistance) {
  Rider r = Computer({0, 0, 20});
  Frames(1);
  for (auto [kph, expected] : std::vector<std::pair<float, float>>{{10, 10}, {19, 10}, {60, 30}, {200, 100}}) {
    Decide(r, kph);
    EXPECT_FLOAT_EQ(r.ai->lastProbeLength(), std::min(expected, r.ai->raycastMaxDistance())) << kph;
  }
  EXPECT_GT(r.ai->raycastMaxDistance(), 10);
  // At top speed the braking distance is the limit.
  float top = r.bike->speed.totalTopSub();
  Decide(r, top * 4);
  EXPECT_FLOAT_EQ(r.ai->lastProbeLength(), std::min(top * 2, r.ai->raycastMaxDistance()));
}

TEST_F(AITest, AWallAheadBrakesOnlyWhenNearerThanTheBrakingDistanceAtSpeed) {
  struct Case {
    float wallAhead, kph;
    bool brakesAtOnce;
  };
  for (Case c : {Case{4, 90, false}, Case{30, 150, true}, Case{30, 40, false}, Case{80, 60, false}}) {
    Fresh();
    Rider r = Computer({0, 0, 20});
    Frames(1);
    float nose = r.bike->model->position.bodyBoxColiderCenter->position().z;
    Wall(nose + c.wallAhead);
    Frames(1);
    std::vector<float> sent;
    r.ai->onInput.Add([&sent](Code code, float v) {
      if (code == Code::AcceleratorBrake) sent.push_back(v);
    });
    Decide(r, c.kph);
    ASSERT_EQ(sent.size(), 1u) << c.wallAhead << " m at " << c.kph;
    if (c.brakesAtOnce) {
      EXPECT_LT(r.ai->roadLineOverBrakingDistance(), 0);
      EXPECT_EQ(sent[0], -1);
    } else {
      // Accelerating ramps up from rest by one frame step / 0.333 per decision.
      EXPECT_NEAR(sent[0], (1.0f / 60) / 0.333f, 1e-4f) << c.wallAhead << " m at " << c.kph;
    }
    if (c.wallAhead < AIController::ROAD_LINE_SKIP_DISTANCE) {
      EXPECT_EQ(r.ai->roadLineOverBrakingDistance(), 0);
    }
  }
}

TEST_F(AITest, ABikeCloseAheadBrakesAndOneFartherIsPassedOnTheOtherSide) {
  struct Case {
    float gap, side;  // metres from this bike's body centre to the other's tail, and sideways
    bool brakes;
    float rightTarget;  // the sign of the side it aims at: away from the other bike
  };
  for (Case c : {Case{1.2f, 0.2f, true, -1}, Case{3, -0.2f, false, 1}, Case{3, 0.2f, false, -1}, Case{8, 0, false, 0}}) {
    Fresh();
    Rider r = Computer({0, 0, 20});
    Frames(1);
    // The other bike's tail relative to its root, from this bike's own model.
    float centre = r.bike->model->position.bodyBoxColiderCenter->position().z;
    float tail = centre - 20 - r.bike->model->bodyBoxColider->size.get().z / 2;
    Rider other = Computer({c.side, 0, centre + c.gap - tail});
    Frames(1);
    Decide(r, 60);
    EXPECT_EQ(r.ai->otherMotorbikeBraking() < 0, c.brakes) << c.gap;
    if (c.rightTarget == 0)
      EXPECT_EQ(r.ai->drivingPointRightTarget(), 0);
    else
      EXPECT_NEAR(r.ai->drivingPointRightTarget(), c.rightTarget * (3 + 3.0f / 60), 1e-4f) << c.gap << " " << c.side;
    (void)other;
  }
}

TEST_F(AITest, TheLookAheadGrowsWithSpeedWithinFiveAndThirtyMetres) {
  Rider r = Computer({0, 0, 20});
  Frames(1);
  r.ai->ready = true;
  for (auto [kph, metres] : std::vector<std::pair<float, float>>{{40, 7.547f}, {20, 5}, {200, 30}, {0, 5}}) {
    r.bike->speed.now = kph;
    r.ai->LateUpdate();
    EXPECT_NEAR(r.ai->drivingPointPreDistance(), metres, 1e-3f) << kph;
  }
}

TEST_F(AITest, SteeringIsTheAngleToTheAimPointOverTenDegreesWithinFullLock) {
  // The racing line runs along x = 0; the bike rides parallel to it at an
  // offset. First how far ahead of the bike's root its aim point lies at 20 km/h.
  Rider probe = Computer({0, 0, 20});
  Frames(2);
  probe.ai->ready = true;
  probe.bike->speed.now = 20;
  probe.ai->LateUpdate();
  float ahead = probe.ai->drivingPoint().z - Root(probe.bike)->position().z;
  EXPECT_GT(ahead, 5) << "the look-ahead counts from the nose's line position";
  for (auto [degrees, handle] : std::vector<std::pair<float, float>>{{5, 0.5f}, {-30, -1}, {2, 0.2f}}) {
    Fresh();
    float x = -ahead * std::tan(degrees * 3.14159265f / 180);
    Rider r = Computer({x, 0, 20});
    r.bike->mileage = 200;
    Frames(2);
    r.ai->ready = true;
    r.bike->speed.now = 20;
    r.ai->LateUpdate();
    EXPECT_NEAR(r.ai->drivingPointHandleTarget(), degrees / 10, 0.03f) << degrees;
    EXPECT_NEAR(r.ai->handle(), handle, 0.03f) << degrees;
  }
}

TEST_F(AITest, SteeringAuthorityGrowsOverTheFirstHundredMetresAndStaysWithinOne) {
  for (auto [mileage, ratio] : std::vector<std::pair<float, float>>{{0, 0}, {50, 0.5f}, {-20, 0}, {150, 1}}) {
    Fresh();
    Rider r = Computer({-0.437f, 0, 20});
    r.bike->mileage = mileage;
    Frames(2);
    EXPECT_FLOAT_EQ(r.ai->enableHandleRatio(), ratio) << mileage;
    r.ai->ready = true;
    r.bike->speed.now = 20;
    r.ai->LateUpdate();
    EXPECT_NEAR(r.ai->handle(), r.ai->drivingPointHandleTarget() * ratio, 1e-5f) << mileage;
  }
}

TEST_F(AITest, TheFirstRacingLineDependsOnTheGridPlaceAndStaysOnTheRoad) {
  for (int lines : {2, 3}) {
    for (int seed = 1; seed <= 12; ++seed) {
      Fresh();
      road->drivingsLength = lines;
      engine::Random::InitState(static_cast<uint32_t>(seed));
      for (int grid = 0; grid < 4; ++grid) {
        Rider r = Computer({-4.0f + 2.5f * grid, 0, 20}, grid);
        int line = r.ai->drivingIndex();
        if (grid % 2 == 1)
          EXPECT_TRUE(line == 0 || line == 1) << grid << " " << line;
        else
          EXPECT_TRUE(line == 1 || (line == 2 && lines == 3)) << lines << " lines, grid " << grid << ": " << line;
      }
    }
  }
}

TEST_F(AITest, TheRubberBandAddsFrontOffsetsAlongsideAndBackwardOffsetsFarBehind) {
  Rider player = Computer({3, 0, 20}, 0, true);
  player.link->AI = nullptr;  // ridden by the player
  Rider r = Computer({-3, 0, 20}, 1);
  r.ai->followFrontData = {50, 0.1f, 0, 0, 0, 0};
  r.ai->followBackwardData = {100, 0.2f, 0, 0, 0, 0};
  r.ai->Initialize(1, r.bike);
  float front = r.bike->TotalTorque(0) * 0.1f, back = r.bike->TotalTorque(0) * 0.2f;
  Frames(1);
  r.ai->ready = true;

  // Alongside: the front offsets apply fully (6 m apart: 88 % of them).
  r.bike->positionValue = player.bike->positionValue = 10;
  r.ai->LateUpdate();
  EXPECT_NEAR(r.bike->torqueOffset2, front * (1 - 6.0f / 50), front * 0.01f);
  EXPECT_EQ(r.bike->speed.topOffset2, 0) << "the top speed never changes";
  // The player far ahead: front plus the whole backward offsets.
  player.bike->positionValue = 500;
  player.bike->model->root->set_position({3, 0, 300});
  r.ai->LateUpdate();
  EXPECT_NEAR(r.bike->torqueOffset2, front + back, 1e-3f);
  EXPECT_FLOAT_EQ(r.ai->distanceRatioFromUser(), 1);
  // The player's bike on a computer rider: no offsets at all.
  player.link->AI = player.ai;
  r.ai->LateUpdate();
  EXPECT_EQ(r.bike->torqueOffset2, 0);
  EXPECT_EQ(r.bike->brakeTorqueOffset2, 0);
}

TEST_F(AITest, RidersGivenTheSameMapRecordsKeepTheirOwnBikesOffsets) {
  AIController::FollowData map{50, 0.1f, 0, 0, 0, 0};
  Rider a = Computer({-3, 0, 20}, 0);
  Rider b = Computer({3, 0, 20}, 1);
  b.bike->torque *= 2;
  for (const Rider* r : {&a, &b}) {
    r->ai->followFrontData = map;
    r->ai->followBackwardData = map;
  }
  a.ai->Initialize(0, a.bike);
  b.ai->Initialize(1, b.bike);
  EXPECT_FLOAT_EQ(a.ai->followFrontData.torqueOffset, a.bike->TotalTorque(0) * 0.1f);
  EXPECT_FLOAT_EQ(b.ai->followFrontData.torqueOffset, b.bike->TotalTorque(0) * 0.1f);
  EXPECT_NE(a.ai->followFrontData.torqueOffset, b.ai->followFrontData.torqueOffset);
  EXPECT_EQ(map.torqueOffset, 0) << "the map's own record is left as it was";
}

TEST_F(AITest, AValueIsReportedOnlyWhenItChanges) {
  Rider r = Computer({0, 0, 20});
  std::vector<std::pair<Code, float>> sent;
  r.ai->onInput.Set([&sent](Code c, float v) { sent.push_back({c, v}); });
  r.ai->set_acceleratorBrake(0.5f);
  r.ai->set_acceleratorBrake(0.5f);
  r.ai->set_handle(-0.25f);
  r.ai->set_handle(-0.25f);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], std::make_pair(Code::AcceleratorBrake, 0.5f));
  EXPECT_EQ(sent[1], std::make_pair(Code::Handle, -0.25f));
}

TEST_F(AITest, OnTheGridItPumpsTheThrottleUntilTheStart) {
  Rider r = Computer({0, 0, 20});
  float highest = 0;
  int drops = 0;
  float last = 0;
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    float v = r.ai->acceleratorBrake();
    highest = std::max(highest, v);
    if (last > 0 && v == 0) ++drops;
    last = v;
  }
  EXPECT_EQ(highest, 1);
  EXPECT_GE(drops, 2) << "full throttle, then down to a random level and off, again and again";
  r.ai->ready = true;
  Frames(30);
  float settled = r.ai->acceleratorBrake();
  Frames(30);
  EXPECT_GT(r.ai->acceleratorBrake(), 0) << "the decisions take over: " << settled;
}

TEST_F(AITest, ABikeInTheTriggerZoneIsKeptClearOfAndHandedOverOncePassed) {
  Rider r = Computer({0, 0, 20}, 0);
  Rider other = Computer({1.5f, 0, 21}, 1);
  Frames(1);
  engine::Transform* otherRoot = Root(other.bike);
  r.ai->OnOtherMotorbikeEnterStay(otherRoot);
  EXPECT_EQ(r.ai->otherMotorbikeTriggered(), other.link);
  EXPECT_TRUE(r.ai->IsTriggeredMotorbike(otherRoot));
  // The other rider does not take this bike while it is the one passing.
  other.ai->OnOtherMotorbikeEnterStay(Root(r.bike));
  EXPECT_EQ(other.ai->otherMotorbikeTriggered(), nullptr);
  // Passed: the other rider now keeps clear of this one.
  r.bike->positionValue = 100;
  other.bike->positionValue = 90;
  Decide(r, 60);
  EXPECT_EQ(r.ai->otherMotorbikeTriggered(), nullptr);
  EXPECT_EQ(other.ai->otherMotorbikeTriggered(), r.link);
}

}  // namespace

namespace {

TEST_F(AITest, ABikeInsideTheTriggerZoneIsReportedByTheModel) {
  Rider r = Computer({0, 0, 20}, 0);
  Rider other = Computer({1.2f, 0, 22}, 1);
  InGameManager::AddMotorbikeTrigger(r.bike);
  InGameManager::AddMotorbikeTrigger(other.bike);
  for (int i = 0; i < 30 && !r.ai->otherMotorbikeTriggered(); ++i) Frames(1);
  // Whichever hears of the other first passes it; the one being passed does not take the passer.
  bool rPasses = r.ai->otherMotorbikeTriggered() == other.link;
  bool otherPasses = other.ai->otherMotorbikeTriggered() == r.link;
  EXPECT_TRUE(rPasses != otherPasses);
}

}  // namespace

namespace {

TEST_F(AITest, TheProbeSeesBikesNotTheirTriggerZones) {
  // The bike ahead: its body 2 m on, its zone reaching back to 1.2 m. Two
  // zones across each other's probes would stop both bikes for good.
  Rider r = Computer({0, 0, 20}, 0);
  float centre = r.bike->model->position.bodyBoxColiderCenter->position().z;
  float half = r.bike->model->bodyBoxColider->size.get().z / 2;
  Rider other = Computer({0, 0, 20 + 2 + half}, 1);
  InGameManager::AddMotorbikeTrigger(other.bike);
  Frames(2);
  ASSERT_LT(other.bike->model->position.bodyBoxColiderCenter->position().z - 2 - centre, 1.5f);
  Decide(r, 30);
  EXPECT_EQ(r.ai->otherMotorbikeBraking(), 0);
  EXPECT_GT(r.ai->otherMotorbikeDistance(), 1.5f) << "the body is what it measures";
}

}  // namespace
