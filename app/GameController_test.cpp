/*
 * Runs the root, the message helpers and typed asset loading on the game's own content. Boot calls
 * the before-scene-load hooks by hand and loads the first scene; the tests then advance frames
 * with Step to see what has happened by which frame. The message test depends on those hooks,
 * since they register the router it sends through.
 */
#include <gtest/gtest.h>

#include "app/ApplicationStart.h"
#include "app/EasyDataAsset.h"
#include "app/GameController.h"
#include "app/GameEvent.h"
#include "app/GameUtils.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/World.h"
#include "engine/testing/EngineTest.h"
#include "services/UseProfile.h"
#include "services/platform/PlatformServices.h"

using namespace engine;

namespace {
class GameControllerTest : public EngineTest {
 protected:
  // The hooks come first, as in a launch: the router and the unload listener have to be in place
  // before a scene loads.
  void Boot() {
    RunBeforeSceneLoadHooks();
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
  }
};
struct Ping {
  int value = 0;
};
}  // namespace

TEST_F(GameControllerTest, RootStartsPublishesItselfAndBootsIntoTheLoadingScene) {
  Boot();
  EXPECT_EQ(GameController::Instance(), nullptr);  // set when the root starts, not when it wakes
  Step(1);
  GameController* root = GameController::Instance();
  ASSERT_NE(root, nullptr);
  // The handle shows that the root has left the Boot scene, so loading the next scene does not
  // destroy it.
  EXPECT_EQ(root->gameObject()->sceneHandle(), World::kDontDestroyOnLoadHandle);
  ASSERT_TRUE(root->dataContains);
  EXPECT_TRUE(root->dataContains->gameSetting);
  EXPECT_TRUE(root->dataContains->gameData);
  EXPECT_TRUE(root->dataContains->localizationTA);
  EXPECT_NE(root->dataContains->localizationTA->text.find("English"), std::string::npos);
  // The adverts wait for the consent flow, which waits for the remote settings (3 s at most).
  EXPECT_FALSE(PlatformServices::Get().localAds().IsStarted(AdNetworkId::Main));
  EXPECT_EQ(root->segmentController->GetCurrentSegment().nameSegment, "Default");
  EXPECT_FALSE(GameData::instance);  // the boot routine waits one frame first
  Step(5);
  // The published instance is the very object the container refers to, not a second copy.
  EXPECT_EQ(GameData::instance.get(), root->dataContains->gameData.get());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "LoadingInit");
  EXPECT_EQ(GameController::Instance(), root);
  EXPECT_FLOAT_EQ(root->progessLoading, 1.0f);
  // Waits at most 240 frames and stops as soon as the main network has started.
  for (int frame = 0; frame < 4 * 60 && !PlatformServices::Get().localAds().IsStarted(AdNetworkId::Main); ++frame)
    Step(1);
  EXPECT_TRUE(PlatformServices::Get().localAds().IsStarted(AdNetworkId::Main));
  EXPECT_TRUE(PlatformServices::Get().localAds().IsStarted(AdNetworkId::Second));
  EXPECT_FALSE(UseProfile::AdvertisingConsentGiven()) << "no form was needed, and none assumed";
}

TEST_F(GameControllerTest, MessagesReachOnlyHandlersOfTheCurrentScene) {
  Boot();
  int got = 0;
  GameUtils::RaiseMessage(Ping{1});  // nobody listens: dropped, not kept
  int handle = GameUtils::AddHandler<Ping>([&](const Ping& p) { got += p.value; });
  GameUtils::RaiseMessage(Ping{2});
  EXPECT_EQ(got, 2);
  auto sub = GameUtils::AsObservable<Ping>().Subscribe([&](const Ping& p) { got += 10 * p.value; });
  GameUtils::RaiseMessage(Ping{1});
  // Both listeners get Ping{1}: the handler adds 1 and the subscription adds 10, which takes the
  // total from 2 to 13.
  EXPECT_EQ(got, 13);
  sub.Dispose();
  GameUtils::RemoveHandler<Ping>(handle);
  GameUtils::RaiseMessage(Ping{1});
  // With the subscription disposed and the handler removed, a further message changes nothing.
  EXPECT_EQ(got, 13);

  GameUtils::AddHandler<Ping>([&](const Ping& p) { got += p.value; });
  // Loading another scene unloads Boot, and the unload listener clears the handler added just
  // above, so the 100 below reaches nobody.
  SceneManager::LoadScene("LoadingInit");
  GameUtils::RaiseMessage(Ping{100});
  EXPECT_EQ(got, 13);
  EXPECT_NE(GameUtils::Router(), nullptr);  // the router itself stays registered
}

TEST_F(GameControllerTest, DataAssetOfAnotherTypeLoadsAsNone) {
  // The path holds data of another type; the typed load gives null instead of a wrongly cast
  // pointer.
  EXPECT_EQ(EasyDataAsset<GameData>::LoadAsset("Prefab/Manager/GameEnvironment"), nullptr);
  EXPECT_NE(EasyDataAsset<GameData>::LoadAsset("Prefab/Manager/GameData"), nullptr);
  EXPECT_NE(GameEvent::HomeMessages::GoldMessage::Instance(), nullptr);
}
