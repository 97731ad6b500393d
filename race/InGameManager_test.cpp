// The race manager: the grid, the field from the game data, the tuning of
// each motorbike, the provisional mileage and its settlement.
#include "race/InGameManager.h"

#include <gtest/gtest.h>

#include "app/GameSetting.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "race/InGameCameraEffect.h"
#include "ui/UI.h"
#include "race/RaceTestFixture.h"
#include "riding/AIController.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/UserInputController.h"

using namespace race_test;
using engine::Vector3;

namespace {

// The places follow from the row arithmetic: racer 3 is odd, so x is 100 + 2 = 102, and three rows
// back makes z 50 - 3 * 5 = 35. Racer 10 is even, giving 98 and 0.
TEST(LineupTest, TenRacersWithSpacingTwoByFiveAlternateRightAndLeftOneRowBackEach) {
  const Vector3 start(100, 0, 50), forward(0, 0, 1), right(1, 0, 0);
  const engine::Vector2 space(2, 5);
  struct Case {
    int n;
    Vector3 at;
  } cases[] = {{1, {102, 0, 45}}, {2, {98, 0, 40}}, {3, {102, 0, 35}}, {9, {102, 0, 5}}, {10, {98, 0, 0}}};
  for (const Case& c : cases) {
    Vector3 p = InGameManager::LineupPosition(start, forward, right, space, c.n);
    EXPECT_NEAR((p - c.at).magnitude(), 0, 1e-4f) << "racer " << c.n;
  }
}

class ManagerTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    // Runs after the base setup and before each test body, so a test can still change the game
    // data before it calls Race().
    StartRoot();
  }
};

// Expected counts come from the road data, not from fixed numbers, so the test keeps holding when
// the road's field size changes.
TEST_F(ManagerTest, TheFieldIsTheComputerRidersFirstThenThePlayerOnTheAuthoredGrid) {
  // Read before Race(), because building the field already adds the provisional charge.
  int mileageBefore = data().mileage.value();
  InGameManager* m = Race();
  ASSERT_TRUE(m);
  const int racers = FirstRoad().playerCount;
  ASSERT_EQ(m->allLinkCount, racers);
  ASSERT_EQ(static_cast<int>(m->allLinks.size()), racers);
  EXPECT_EQ(m->AILinkCount, racers - 1);
  EXPECT_EQ(m->allLinks.back().get(), m->userLink) << "the player is made last";
  EXPECT_EQ(m->userLink->motorbike.get(), data().selectMotorbike.get()) << "the game data's selected bike";
  EXPECT_TRUE(dynamic_cast<UserInputController*>(m->userLink->input.get()));
  EXPECT_EQ(m->lapCount, FirstRoad().lapCount);
  // The grid has a place for every racer: each starts on its authored slot.
  ASSERT_GE(m->lstPosStartMotorbike.size(), static_cast<size_t>(racers));
  for (int i = 0; i < racers; ++i) {
    Vector3 slot = m->lstPosStartMotorbike[static_cast<size_t>(i)]->position();
    // Compared on x and z only, so the height at which a bike sits over its slot does not matter.
    Vector3 bike = m->allLinks[static_cast<size_t>(i)]->motorbike->model->root->position();
    EXPECT_LT(Vector3::Distance({slot.x, 0, slot.z}, {bike.x, 0, bike.z}), 0.5f) << "racer " << i;
  }
  for (LinkController* ai : m->AILinks) {
    ASSERT_TRUE(ai->AI);
    EXPECT_EQ(ai->motorbike->data->class_, FirstRoad().AIClass);
    // The booster flag tells the two kinds of racer apart: set on a rival's bike, clear on the
    // player's.
    EXPECT_TRUE(ai->motorbike->speed.isBooster);
    EXPECT_FLOAT_EQ(ai->AI->cornerTopSpeedOffset, m->mapAIBalanceData->cornerTopSpeedOffset);
  }
  EXPECT_FALSE(m->userLink->motorbike->speed.isBooster);
  EXPECT_TRUE(m->isBoosterManager);
  EXPECT_FLOAT_EQ(m->userLink->motorbike->engineAudioMasterVolume, InGameManager::MOTORBIKE_BEGIN_ENGINE_AUDIO_VOLUME);
  EXPECT_GE(m->timeScale, 1);
  EXPECT_EQ(data().mileage.value(), mileageBefore + InGameManager::PENALTY_MILEAGE) << "the provisional charge";
  // The roots run parallel to allLinks, so index 2 must lead back to the third racer. The size is
  // asserted first to guard that indexing.
  ASSERT_EQ(m->motorbikePhysicsRoots.size(), static_cast<size_t>(racers));
  EXPECT_EQ(m->MotorbikePhysicsRootToLink(m->motorbikePhysicsRoots[2].get()), m->allLinks[2].get());
  // The manager's own transform is no bike's body root, so the search runs through the whole field
  // and ends in null.
  EXPECT_EQ(m->MotorbikePhysicsRootToLink(m->transform()), nullptr);
  EXPECT_EQ(m->lstMoto.size(), static_cast<size_t>(racers));
  EXPECT_TRUE(m->lstMoto.back()->isPlayer);
}

// One slot too few drops the authored grid for the whole field, not just for the racers left over;
// that is why the loop starts at racer 1.
TEST_F(ManagerTest, ALongerFieldThanTheAuthoredSlotsLinesUpBehindTheStartPoint) {
  InGameManager* m = Race([](GameData::RaceData& race) { race.playerCount = 10; });
  ASSERT_TRUE(m);
  ASSERT_LT(m->lstPosStartMotorbike.size(), 10u);
  engine::Transform* start = m->motorbikeStartPosition.get();
  for (int n = 1; n <= 10; ++n) {
    // Places count from 1 and links from 0, so place n belongs to link n - 1.
    Vector3 want = InGameManager::LineupPosition(start->position(), start->forward(), start->right(),
                                                 m->motorbikeLineupSpace, n);
    Vector3 bike = m->allLinks[static_cast<size_t>(n - 1)]->motorbike->model->root->position();
    EXPECT_LT(Vector3::Distance({want.x, 0, want.z}, {bike.x, 0, bike.z}), 0.5f) << "racer " << n;
  }
}

TEST_F(ManagerTest, AnEmptyComputerClassFieldsRivalsOfThePlayersClass) {
  InGameManager* m = Race([](GameData::RaceData& race) {
    // With no class named in the request, the rivals take the class of the player's selected bike.
    race.AIClass.clear();
    race.playerCount = 4;
  });
  ASSERT_TRUE(m);
  for (LinkController* ai : m->AILinks) EXPECT_EQ(ai->motorbike->data->class_, data().selectMotorbike->data->class_);
}

TEST_F(ManagerTest, AMapWithoutABalanceRowRacesWithZeroOffsetsAndSaysSoOnce) {
  // Cleared before the race starts, since the balance row is picked while the field is built.
  data().mapAIBalanceDatas.clear();
  InGameManager* m = Race([](GameData::RaceData& race) { race.playerCount = 3; });
  ASSERT_TRUE(m);
  // Two rivals share the missing row, yet the message is logged once for the race, not once per
  // rider.
  EXPECT_EQ(CountLogs("has no balance row"), 1);
  for (LinkController* ai : m->AILinks) EXPECT_FLOAT_EQ(ai->AI->cornerTopSpeedOffset, 0);
}

// Worn parts give less: the bonus is scaled by the part's condition.
TEST_F(ManagerTest, PartBonusesAreScaledByTheirConditionAndUpgradesAdded) {
  GameData::PurchaseMotorbike* owned = data().selectPurchaseMotorbike();
  ASSERT_TRUE(owned && owned->tireData && owned->engineOilData);
  owned->upgradeTorqueLevel = 2;
  // Half the tyre's rated mileage used up gives a condition of about 0.5; the cast to int can
  // shift it slightly, hence the tolerance below.
  owned->mileageAfterTireChange = static_cast<int>(owned->tireData->mileage / 2);
  // Fresh oil keeps its full bonus, so the expected sum takes it unscaled and only the tyre part
  // is multiplied by its condition.
  owned->mileageAfterEngineOilChange = 0;
  float oil = owned->engineOilData->torque, tire = owned->tireData->torque;
  float condition = owned->tireConditionRatio();
  ASSERT_NEAR(condition, 0.5f, 0.01f);
  InGameManager* m = Race([](GameData::RaceData& race) { race.playerCount = 1; });
  ASSERT_TRUE(m);
  const MotorbikeData& d = *owned->data;
  float want = d.GetUpgradeValue(d.upgradeTorque, 2, false) + oil + tire * condition;
  EXPECT_NEAR(m->userLink->motorbike->torqueOffset1, want, 1e-3f);
}

TEST_F(ManagerTest, TheMileageIsBookedOnceAndAnEarlyQuitRefundsTheProvisionalCharge) {
  InGameManager* m = Race([](GameData::RaceData& race) { race.playerCount = 2; });
  ASSERT_TRUE(m);
  // The total already holds the 3000 charged at the start, so taking it off gives the value before
  // the race.
  int before = data().mileage.value() - InGameManager::PENALTY_MILEAGE;
  // The fraction is dropped on booking: 1234.7 counts as 1234, and the net change to the total is
  // 1234 - 3000 = -1766.
  m->mileage = 1234.7f;
  m->SetMileage();
  m->SetMileage();
  EXPECT_EQ(data().mileage.value(), before + 1234) << "booked once";
  // The recorded difference is the distance ridden, not the net -1766 that settling applies.
  EXPECT_EQ(data().mileage.different, 1234);

  // A second race left before the finish: the charge goes, the ridden metres stay.
  int second = data().mileage.value();
  // The first race is already settled, so replacing it must add nothing; the total may rise only
  // by the new race's charge.
  m = Race([](GameData::RaceData& race) { race.playerCount = 2; });
  ASSERT_TRUE(m);
  EXPECT_EQ(data().mileage.value(), second + InGameManager::PENALTY_MILEAGE);
  Step(400);
  // Taken before the scene change, because the racers go with the race scene.
  int ridden = static_cast<int>(m->userLink->motorbike->mileage);
  engine::SceneManager::LoadScene("Lobby");
  Step(2);
  EXPECT_EQ(InGameManager::instance(), nullptr);
  // No SetMileage call here: leaving the scene settles the race by itself. The tolerance of 1
  // covers the truncated metres.
  EXPECT_NEAR(data().mileage.value(), second + ridden, 1) << "the 3000 refunded";
  EXPECT_EQ(UI::rootChannel, UI::RootChannel::_2D);
}

}  // namespace

namespace {

// Needs no race field: a lone camera object with its effects is enough.
class CameraEffectTest : public engine::EngineTest {};

// Bloom and the flare layer from graphics level 2 up; the blur switch only there.
TEST_F(CameraEffectTest, TheGraphicsLevelDecidesTheRaceCamerasEffectsAndTheFogGoesOff) {
  for (auto level : {GameSetting::Graphics::VeryLow, GameSetting::Graphics::Low, GameSetting::Graphics::Medium,
                     GameSetting::Graphics::High}) {
    SCOPED_TRACE(static_cast<int>(level));
    GameSetting::Current()->graphics = level;
    bool high = static_cast<int>(level) >= 2;
    // Switched on again in each pass, so that every level has to turn it off itself.
    engine::RenderSettings::fog = true;
    auto* go = new engine::GameObject("Race Camera");
    // Kept inactive while the components are added and wired, so the effect first wakes at
    // SetActive(true) with its references and the graphics level in place.
    go->SetActive(false);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->farClipPlane = 3000;
    auto* effect = go->AddComponent<InGameCameraEffect>();
    effect->flareLayer = go->AddComponent<engine::FlareLayer>();
    effect->fastBloom = go->AddComponent<engine::FastBloom>();
    auto* blur = go->AddComponent<engine::BlurEffect>();
    blur->set_enabled(false);
    effect->blur = blur;
    go->SetActive(true);
    EXPECT_FALSE(engine::RenderSettings::fog);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 1500);
    EXPECT_EQ(effect->flareLayer->enabled(), high);
    EXPECT_EQ(effect->fastBloom->enabled(), high);
    // The blur starts disabled and is asked for at every level; below level 2 the request must
    // have no effect.
    effect->set_blurEnable(true);
    EXPECT_EQ(effect->blurEnable(), high);
    // Destroyed at once, so no camera from this pass lives on into the next level's.
    engine::DestroyImmediate(go);
  }
}

}  // namespace
