/*
 * Checks a rider seated on a display bike: which idle clips play for a bike type and show mode,
 * and how far the bike's body sinks. Bike, data and rider are built in that order, then the tests
 * advance frames and read the clip states and the body's local height. The frame counts take 60
 * frames as one second.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/MotorbikeData.h"
#include "core/TransformHelper.h"
#include "riding/MotorbikeModel.h"
#include "riding/RideTestFixture.h"
#include "riding/RiderController.h"
#include "riding/RiderModel.h"

using namespace engine;

namespace {

class RiderShowTest : public riding_test::RideTest {
 protected:
  // A display bike of the given type and the rider seated on it.
  RiderController* OnDisplay(MotorbikeData::MotorbikeType type, RiderController::ShowType show) {
    display = Instantiate(Resources::Load("Prefab/Motorbike/Motorbike_01"))->GetComponent<MotorbikeController>();
    auto* data = (new GameObject("Data"))->AddComponent<MotorbikeData>();
    data->type = type;
    display->data = data;
    body = display->modelOriginal->body->transform();
    // Must be taken before InitializeShow, which lowers the body; taken later, it would include
    // the sag and Sag would start at 0.
    rest = body->localPosition();
    auto* rider = Instantiate(Resources::Load("Prefab/Rider/Rider_01"))->GetComponent<RiderController>();
    rider->InitializeShow(display, show);
    return rider;
  }
  float Sag() const { return body->localPosition().y - rest.y; }
  // The clips that play over the next seconds.
  std::set<std::string> Played(RiderController* rider, float seconds) {
    std::set<std::string> seen;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      // Sampled after each frame, so a clip that is still fading in or out counts too. 40 seconds
      // make 2400 samples.
      for (const auto& s : rider->_animation->states())
        if (s.enabled && s.weight > 0) seen.insert(s.name);
    }
    return seen;
  }
  MotorbikeController* display = nullptr;
  Transform* body = nullptr;
  Vector3 rest;
};

TEST_F(RiderShowTest, InTheLobbyTheBodyRisesWhileTheRiderStandsAndSagsAgainAfter) {
  RiderController* rider = OnDisplay(MotorbikeData::MotorbikeType::Sport, RiderController::ShowType::All);
  EXPECT_FALSE(rider->play);
  EXPECT_NEAR(Sag(), -0.055f, 1e-5f);
  EXPECT_NEAR((rider->transform()->position() - display->modelOriginal->riderPosition->position()).magnitude(), 0,
              1e-4f);
  Frames(1);
  rider->_animation->CrossFade("Idle6", 0.1f);
  // At 0.2 m/s the rise of 0.055 takes 0.275 s, or 16.5 frames, so 18 frames are enough.
  Frames(6 + 18);  // 0.1 s, then 0.3 s at 0.2 m/s
  EXPECT_NEAR(Sag(), 0, 1e-5f);
  Frames(60 * 4);
  EXPECT_NEAR(Sag(), 0, 1e-5f) << "held while the rider stands";
  Frames(60 + 18);
  EXPECT_NEAR(Sag(), -0.055f, 1e-5f) << "seated again";
}

TEST_F(RiderShowTest, InTheGarageTheRiderOnlyRestsAndTheBodyKeepsItsSag) {
  RiderController* rider = OnDisplay(MotorbikeData::MotorbikeType::Sport, RiderController::ShowType::IdleOnly);
  std::set<std::string> seen = Played(rider, 40);
  // The sets must be equal, so a single frame of another clip fails the test. Idle6 is then
  // forced, because in the lobby that clip raises the body and here it must not.
  EXPECT_EQ(seen, std::set<std::string>{"Idle Base1"});
  rider->_animation->CrossFade("Idle6", 0.1f);
  Frames(60);
  EXPECT_NEAR(Sag(), -0.055f, 1e-5f);
}

TEST_F(RiderShowTest, EachKindOfBikeGetsItsOwnIdles) {
  struct Case {
    MotorbikeData::MotorbikeType type;
    const char* first;
    std::set<std::string> never;
  } cases[] = {
      {MotorbikeData::MotorbikeType::Scooter, "Idle Base5", {"Idle2", "Idle6"}},
      {MotorbikeData::MotorbikeType::Sport, "Idle Base1", {"Idle Base5", "Idle2"}},
      {MotorbikeData::MotorbikeType::Touring, "Idle Base1", {"Idle Base5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    SetUp();
    RiderController* rider = OnDisplay(c.type, RiderController::ShowType::All);
    EXPECT_TRUE(rider->_animation->IsPlaying(c.first));
    std::set<std::string> seen = Played(rider, 240);
    for (const std::string& n : c.never) EXPECT_EQ(seen.count(n), 0u) << n;
    int idles = 0;
    // rfind from position 0 tests for a prefix: "Idle Base1" gives 0 and adds nothing, while
    // "Idle6" gives npos and adds 1, so only clips other than the base ones count.
    for (const std::string& n : seen) idles += n.rfind("Idle Base", 0) != 0;
    EXPECT_GE(idles, 2) << "sequences of idles were played";
    TearDown();
  }
}

}  // namespace
