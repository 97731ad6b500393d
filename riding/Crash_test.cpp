/*
 * Rides bikes into walls and into each other, one frame at a time, and checks what a crash sets
 * off: the ragdoll takes the rider's place, and about 180 frames later the bike is back on its
 * road line with the rider model showing. Most tests call Racer for a straight road, a bike and a
 * rider, place a Wall ahead and let RideInto hold a speed until the hit. One long test uses a
 * generated scene instead. The frame counts rest on 60 frames to the second, so 180 frames are
 * three seconds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameController.h"
#include "core/CTime.h"
#include "devtools/RacingLineDriver.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/canvas/Button.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "race/UI_InGame_Main.h"
#include "riding/MotorbikeModel.h"
#include "riding/Ragdoll.h"
#include "riding/RideTestFixture.h"
#include "riding/RiderModel.h"
#include "services/AdmobAds.h"
#include "services/platform/PlatformServices.h"

using namespace engine;
using riding_test::kFrame;

namespace {

// Racer has to run before a test reads road or rider, which are null until then. Tests that loop
// over cases call SetUp and TearDown around each, so that every case builds its own world.
class CrashTest : public riding_test::RideTest {
 protected:
  // A road of 30 lines (300 m) with the player's bike and rider on it.
  MotorbikeController* Racer(const Vector3& at = {0, 0, 5}) {
    // The ground reaches 20 m past both ends of the road, so a bike near either end still has
    // something under its wheels.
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
    // The box is 1 m deep and centred on its transform, so a wall asked for at 120 fills 120 to
    // 121. Its height of 2 centred on 1 stands it on the road.
    wall->transform()->set_position({0, 1, z + 0.5f});
    wall->AddComponent<BoxCollider>()->size = Vector3(20, 2, 1);
    return wall;
  }
  // Full throttle held at `kph` until the bike crashes or `frames` pass.
  bool RideInto(MotorbikeController* bike, float kph, int frames = 600) {
    // The throttle is simply switched on and off around the wanted speed. When no crash comes, the
    // loop runs out after ten seconds by default and the answer is false.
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
    // The limit lies at 50: 49 on the screen is no crash though the bike does 80, and without a
    // screen 45 and 70 lie either side of it.
    bool crash;
  } cases[] = {
      {true, 49, 80, false},  // the speedometer's 49 rules, whatever the bike does
      {true, 50, 80, true},
      {false, 0, 45, false},  // no race screen: the bike's own speed
      {false, 0, 70, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen << " " << c.screenKph << " bike " << c.bikeKph);
    // Called by hand for each case, in addition to the call the test framework makes before the
    // body.
    SetUp();
    MotorbikeController* bike = Racer();
    UI_InGame_Main* hud = nullptr;
    Button* quit = nullptr;
    if (c.screen) {
      hud = (new GameObject("UI_InGame_Main"))->AddComponent<UI_InGame_Main>();
      quit = (new GameObject("Quit"))->AddComponent<Button>();
      hud->btnQuit = quit;
    }
    GameObject* wall = Wall(120);
    bool crashed = false;
    // At 45 km/h, or 12.5 m/s, the roughly 115 m to the wall take some 550 frames; 900 leave room
    // for getting up to speed.
    for (int i = 0; i < 900 && !crashed; ++i) {
      bike->set_accelerator(bike->speed.now < c.bikeKph ? 1 : 0);
      // Written again before each frame, so the crash test meets this case's number rather than
      // one the screen might have put there.
      if (hud) hud->speedCheckCol = c.screenKph;
      Frames(1);
      crashed = bike->isCrashed;
    }
    EXPECT_EQ(crashed, c.crash);
    EXPECT_EQ(bike->model->isPlayerDie, c.crash);
    EXPECT_FALSE(HasLog(LogType::Log, "Road Limit")) << "a developer line, not written without --developer";
    if (quit) {
      EXPECT_EQ(quit->interactable, !c.crash) << "no quitting while thrown off";
      // The wall goes, so the respawn on the line under it does not crash again.
      if (c.crash) DestroyImmediate(wall);
      // One frame more than the three seconds, so the respawn is over when the button is checked.
      Frames(181);
      EXPECT_TRUE(quit->interactable) << "usable again after the respawn";
    }
    TearDown();
  }
}

// The same ride crashes a player's bike; clearing the user flag is the only difference that
// matters here, and RideInto has to end on its frame limit.
TEST_F(CrashTest, AComputerRidersBikeNeverCrashes) {
  MotorbikeController* bike = Racer();
  bike->user = false;
  Wall(120);
  EXPECT_FALSE(RideInto(bike, 90));
  EXPECT_FALSE(bike->model->isPlayerDie);
}

TEST_F(CrashTest, TheRiderFliesAsARagdollAndTheBikeComesBackThreeSecondsLater) {
  // Switched on before the ride because the two log lines checked below are written only in this
  // mode.
  Application::set_developerMode(true);
  MotorbikeController* bike = Racer();
  Wall(120);
  ASSERT_TRUE(RideInto(bike, 80));
  // Kept from the moment of the crash, to be compared with the speed after the respawn.
  float crashSpeed = bike->speed.now;
  Ragdoll* ragdoll = rider->_ragdoll.get();
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_TRUE(ragdoll->gameObject()->activeSelf());
  EXPECT_FALSE(rider->model->gameObject()->activeSelf()) << "the rider model gives way to the ragdoll";
  // A kinematic body would ignore forces, so the ragdoll could not be thrown.
  EXPECT_FALSE(ragdoll->rb->isKinematic);
  // The drag belongs to the bike's root body: raised while it is crashed and back at 0 after the
  // respawn.
  auto* body = Root(bike)->gameObject()->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body->drag, MotorbikeModel::CRASH_LINEAR_DAMPING);
  EXPECT_TRUE(HasLog(LogType::Log, "Road Limit")) << "written with --developer";

  // The race's pause stops the game clock, not the crash timer.
  CTime::instance()->timeScale = 0;
  // 178 frames fall just short of three seconds and the next two complete them, which pins the
  // delay from both sides.
  Frames(178);
  EXPECT_TRUE(bike->isCrashed) << "not yet three seconds";
  Frames(2);
  EXPECT_FALSE(bike->isCrashed);
  EXPECT_FALSE(bike->model->isPlayerDie);
  EXPECT_FLOAT_EQ(bike->model->coolDownPlayerRespawn, 0);
  EXPECT_FALSE(ragdoll->gameObject()->activeSelf());
  EXPECT_TRUE(rider->model->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(body->drag, 0);
  EXPECT_TRUE(HasLog(LogType::Log, "OnReSpawn")) << "written with --developer";
  EXPECT_FLOAT_EQ(bike->speed.now, crashSpeed) << "the respawn keeps the speed";
  // Put back on the middle of its line, facing along the road.
  EXPECT_NEAR(Root(bike)->position().x, 0, 1e-3f);
  EXPECT_NEAR(Vector3::Angle(Root(bike)->forward(), Vector3::forward()), 0, 0.5f);
  EXPECT_NEAR((bike->lastForwardCheckPos - bike->model->position.front->position()).magnitude(), 0, 1e-4f)
      << "the forward probe starts again from the nose";

  // It rides on; a second crash reuses the same ragdoll.
  CTime::instance()->timeScale = 1;
  // Placed relative to where the respawn left the bike, not at a fixed spot on the road.
  Wall(Root(bike)->position().z + 40);
  ASSERT_TRUE(RideInto(bike, 80));
  // The same address means that the first ragdoll was switched on again and no second one made.
  EXPECT_EQ(rider->_ragdoll.get(), ragdoll);
}

TEST_F(CrashTest, TheRiderTumblesNearTheRoadAfterACrashAtAnySpeed) {
  for (float kph : {100.0f, 200.0f, 280.0f}) {
    SCOPED_TRACE(testing::Message() << kph << " km/h");
    SetUp();
    MotorbikeController* bike = Racer();
    // The top speed is raised above the fastest case, 280, so that the bike can hold it.
    bike->speed.top = 300;
    Wall(80);
    // The speed is set outright: the 75 m to the wall are too short a run-up for 200 or 280 km/h.
    bike->speed.SetNow(kph, kFrame);
    ASSERT_TRUE(RideInto(bike, kph));
    // Guards the test itself, as a bike that had slowed far below the wanted speed would prove
    // little about a fast crash.
    EXPECT_GE(bike->speed.now, kph - 15);
    Ragdoll* ragdoll = rider->_ragdoll.get();
    ASSERT_NE(ragdoll, nullptr);
    Vector3 from = ragdoll->rb->transform()->position();
    // The low start value lets the first height measured replace it, even one below the road.
    float highest = -1e9f, farthest = 0;
    // Ends ten frames before the three seconds are up, so the ragdoll is measured while it is
    // still flying or lying there.
    for (int i = 0; i < 170 && bike->isCrashed; ++i) {
      Frames(1);
      // All of the bodies are measured, since an arm or leg can fly higher than the body the
      // distance is taken from.
      for (auto& body : ragdoll->rigidbodies) {
        Vector3 p = body->transform()->position();
        highest = std::fmax(highest, p.y);
        farthest = std::fmax(farthest, (p - from).magnitude());
      }
    }
    EXPECT_LT(highest, 2.5f) << "the road is at height 0";
    EXPECT_LT(farthest, 10.0f) << "the camera keeps him in view";
    EXPECT_FALSE(HasLog(LogType::Log, "OnReSpawn"));
    TearDown();
  }
}

TEST_F(CrashTest, ASecondWallContactWhileCrashedDoesNotCallTheRiderAgain) {
  MotorbikeController* bike = Racer();
  Wall(120);
  ASSERT_TRUE(RideInto(bike, 80));
  Ragdoll* ragdoll = rider->_ragdoll.get();
  // Hidden by hand to serve as a marker: if the second contact started the crash again, the
  // ragdoll would be switched back on.
  ragdoll->gameObject()->SetActive(false);
  bike->CrashHandle({0, 1, 0});
  EXPECT_FALSE(ragdoll->gameObject()->activeSelf());
}

TEST_F(CrashTest, TheRespawnFacesTheNextLineAndTheLastLineFacesTheFirst) {
  MotorbikeController* bike = Racer();
  // Lets one frame pass after the bike is built, before the respawn is called directly.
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
    // The bike is put 3 m to the side, 4 m past the line and above or below the surface; the
    // respawn has to undo all three.
    Root(bike)->set_position({3, c.line == 12 ? -0.6f : 0.8f, c.at.z + 4});
    // The respawn goes by this index and not by the nearest line, so it is set together with the
    // position.
    bike->roadLineIndex = c.line;
    bike->model->ReSpawn();
    EXPECT_NEAR((Root(bike)->position() - Vector3(c.at.x, 0, c.at.z)).magnitude(), 0, 1e-3f)
        << c.line << ": on the road's surface, whatever height the crash left";
    EXPECT_NEAR(Vector3::Angle(Root(bike)->forward(), c.facing), 0, 0.5f) << c.line;
  }
}

TEST_F(CrashTest, TheRagdollIsMadeAgainWhenASceneChangeTookIt) {
  MotorbikeController* bike = Racer();
  Wall(120);
  ASSERT_TRUE(RideInto(bike, 80));
  // Destroyed in mid-crash: the reference then reads null, and the respawn 180 frames later has to
  // manage without a ragdoll.
  DestroyImmediate(rider->_ragdoll->gameObject());
  EXPECT_EQ(rider->_ragdoll.get(), nullptr);
  Frames(180);
  ASSERT_FALSE(bike->isCrashed);
  Wall(Root(bike)->position().z + 40);
  ASSERT_TRUE(RideInto(bike, 80));
  // The second crash must notice the empty reference and build a new ragdoll, already active.
  ASSERT_NE(rider->_ragdoll.get(), nullptr);
  EXPECT_TRUE(rider->_ragdoll->gameObject()->activeSelf());
}

}  // namespace

namespace {

// A whole ride on the generated road: the player rides off the road into the
// wall at speed, flies as a ragdoll, is put back three seconds later and
// rides on along the racing line.
class RoadCrashTest : public EngineTest {};

TEST_F(RoadCrashTest, OffTheRoadIntoTheWallThenBackOnTheRoadAndOn) {
  // Seeded before the scene loads, so whatever the generator draws for the road is the same on
  // each run.
  Random::InitState(7);
  ASSERT_TRUE(SceneManager::LoadScene("InGame - Hillside"));
  InGameManager* manager = InGameManager::instance();
  GameObject* grid = GameObject::Find("Grid");
  ASSERT_TRUE(manager && grid);
  Transform* slot = grid->transform()->Find("Slot 1");
  GameObject* go = Instantiate(Resources::Load("Prefab/Motorbike/Motorbike_01"));
  auto* bike = go->GetComponent<MotorbikeController>();
  bike->isUser = true;
  bike->InitializePlay(slot->position(), slot->forward(), true);
  bike->set_turnOn(true);
  GameObject* riderObject = Instantiate(Resources::Load("Prefab/Rider/Rider_01"));
  auto* rider = riderObject->GetComponent<RiderController>();
  rider->InitializePlay(bike);
  manager->AddLink(bike, true)->rider = rider;
  auto* driver = go->AddComponent<RacingLineDriver>();
  driver->motorbike = bike;
  bike->accelerationBrakeHandleEnable = rider->accelerationBrakeHandleEnable = true;
  RoadData* road = manager->roadData.get();
  // A fixed step of a sixtieth of a second, which makes frame counts convertible to seconds below.
  auto step = [] { World::Get().Step(1.0 / 60.0); };

  // Along the racing line up to speed, then hard right off it.
  int frames = 0;
  // The counter runs on through the next loops, so 1200 and 3000 are limits on the ride so far,
  // not on one phase.
  for (; frames < 1200 && bike->speed.now < 70; ++frames) step();
  ASSERT_GE(bike->speed.now, 70);
  // Switched off so that the driver does not steer back to the racing line against the handle set
  // below.
  driver->set_enabled(false);
  for (; frames < 3000 && !bike->isCrashed; ++frames) {
    bike->handle.target = 1;
    bike->set_accelerator(1);
    step();
  }
  ASSERT_TRUE(bike->isCrashed) << "the wall beside the road stops the ride";
  Ragdoll* ragdoll = rider->_ragdoll.get();
  ASSERT_NE(ragdoll, nullptr);
  Vector3 thrownFrom = ragdoll->rb->transform()->position();
  // The count at the hit, from which the length of the crash is measured.
  int crashFrame = frames;
  Transform* pelvis = ragdoll->rb->transform();
  // Looks down the bone hierarchy from the pelvis; the path depends on the prefab's bone names and
  // nesting.
  Transform* head = pelvis->Find("Bip01 Spine/Bip01 Spine1/Bip01 Spine2/Bip01 Neck/Bip01 Head");
  ASSERT_NE(head, nullptr);
  float apart = 0;
  // The 400 frames are only a stop for a respawn that never comes; the expected count is 180.
  while (bike->isCrashed && frames < crashFrame + 400) {
    step(), ++frames;
    // Keeps the largest distance seen, so a joint that stretches for a single frame is noticed
    // too.
    apart = std::fmax(apart, (head->position() - pelvis->position()).magnitude());
  }
  EXPECT_LT(apart, 1.0f) << "the joints hold the ragdoll together";
  EXPECT_NEAR(frames - crashFrame, 180, 2) << "three seconds of ragdoll";
  EXPECT_GT((ragdoll->rb->transform()->position() - thrownFrom).magnitude(), 0.3f) << "the ragdoll moved";
  EXPECT_FALSE(ragdoll->gameObject()->activeSelf());
  EXPECT_TRUE(rider->model->gameObject()->activeSelf());

  // Back in the middle of its line, and on along the racing line.
  const RoadData::Data* line = road->GetData(bike->roadLineIndex);
  Vector3 middle = (line->lineLeft + line->lineRight) * 0.5f;
  Transform* root = bike->model->root.get();
  // The dot product with the line's right direction keeps only the sideways distance; how far the
  // bike is along the road does not enter.
  EXPECT_LT(std::fabs(Vector3::Dot(root->position() - middle, line->lineRightDirection)), 1.5f);
  driver->set_enabled(true);
  // Taken after the respawn, so the distance checked below is ridden from there on.
  float travelled = bike->mileage;
  for (int i = 0; i < 600; ++i) step();
  EXPECT_FALSE(bike->isCrashed);
  EXPECT_GT(bike->speed.now, 30) << "riding on";
  EXPECT_GT(bike->mileage - travelled, 50);
  line = road->GetData(bike->roadLineIndex);
  middle = (line->lineLeft + line->lineRight) * 0.5f;
  // The bike now follows the racing line, which need not keep to the middle, so half the road's
  // width plus a margin is allowed.
  EXPECT_LT(std::fabs(Vector3::Dot(root->position() - middle, line->lineRightDirection)), road->halfWidth + 1.2f)
      << "on the road";

  // More crashes into the walls on both sides: every respawn lands on the
  // road's surface in the middle of its line.
  for (int crash = 0; crash < 4; ++crash) {
    SCOPED_TRACE(testing::Message() << "crash " << crash);
    driver->set_enabled(true);
    // Four seconds under the driver get the bike moving along the road again before it is steered
    // off.
    for (int i = 0; i < 240; ++i) step();
    driver->set_enabled(false);
    for (int i = 0; i < 1800 && !bike->isCrashed; ++i) {
      // Even rounds steer one way and odd rounds the other, so both walls are hit twice.
      bike->handle.target = crash % 2 ? -1.0f : 1.0f;
      bike->set_accelerator(1);
      step();
    }
    ASSERT_TRUE(bike->isCrashed);
    for (int i = 0; i < 400 && bike->isCrashed; ++i) step();
    ASSERT_FALSE(bike->isCrashed);
    // One frame after the respawn gives the wheels time to report what they touch.
    step();
    line = road->GetData(bike->roadLineIndex);
    middle = (line->lineLeft + line->lineRight) * 0.5f;
    EXPECT_LT(std::fabs(Vector3::Dot(root->position() - middle, line->lineRightDirection)), 1.5f);
    EXPECT_NEAR(root->position().y, middle.y, 0.5f) << "on the surface, neither under it nor dropped from above";
    EXPECT_TRUE(bike->road == MotorbikeController::RoadType::Normal || bike->road == MotorbikeController::RoadType::Curb)
        << "the wheels are on the road, not the grass";
    EXPECT_EQ(bike->wheelOnGround, 3) << "both wheels touch in the first frame, no fall from the respawn";
  }
}

}  // namespace

namespace {

TEST_F(CrashTest, TheCrashAdvertIsAskedForInTheFrameOfTheRespawnWhichDoesNotWaitForIt) {
  auto* services = new GameObject("Services");
  auto* ads = services->AddComponent<AdmobAds>();
  auto* game = (new GameObject("GameController"))->AddComponent<GameController>();
  // Connects the adverts to the game before the ride, so the respawn finds them in place.
  game->admobAds = ads;
  MotorbikeController* bike = Racer();
  Step(16, 1.0);  // the ad networks start and load
  ads->countdownAdsDie = 16;  // past the crash advert's 15 s
  ASSERT_EQ(GameController::Instance(), game);
  // Measured from where the bike stands now, as the sixteen steps above have already run with it
  // on the road.
  Wall(Root(bike)->position().z + 100);
  ASSERT_TRUE(RideInto(bike, 80));
  // Checks for a pending advert before each further frame; the loop ends in the very frame that
  // clears the crash, so the next check is about that frame.
  while (bike->isCrashed) {
    EXPECT_FALSE(ads->interstitialPending());
    Frames(1);
  }
  EXPECT_TRUE(ads->interstitialPending()) << "in the respawn's frame";
  EXPECT_FALSE(bike->isCrashed) << "the respawn does not wait for the advert";
  LocalAdNetwork& network = PlatformServices::Get().localAds();
  std::string placement;
  // The advert may take some frames to appear; the loop stops at the first placement shown or
  // after a second.
  for (int i = 0; i < 60 && placement.empty(); ++i) {
    Frames(1);
    if (network.showing()) placement = network.showingPlacement();
  }
  // The placement tells the crash advert from any other the game could be showing.
  EXPECT_EQ(placement, "player_die");
}

}  // namespace

namespace {

TEST_F(CrashTest, ABumpIntoAnotherBikeIsCountedAndIsNoCrash) {
  MotorbikeController* bike = Racer();
  // Starts 25 m ahead in the same lane and is given no throttle, so the player's bike catches up
  // with it.
  MotorbikeController* other = Bike({0, 0, 30});
  other->user = false;
  for (int i = 0; i < 600 && bike->otherMotorbikeHitCount == 0; ++i) {
    // Held near 60, above the speed at which a wall would throw the rider off, so it is not
    // slowness that prevents the crash.
    bike->set_accelerator(bike->speed.now < 60 ? 1 : 0);
    Frames(1);
  }
  EXPECT_GE(bike->otherMotorbikeHitCount, 1);
  // After the bump the model's reference points at the root of the bike that was hit.
  EXPECT_EQ(bike->model->_transform.get(), Root(other));
  EXPECT_FALSE(bike->isCrashed);
}

}  // namespace
