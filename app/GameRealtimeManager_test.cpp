// Pause and quit in the running game: a pause outside a race mutes and a
// resume unmutes, a race keeps its own volume, every pause saves once in one
// flush that survives a kill, and quitting twice quits once.
#include "app/GameRealtimeManager.h"

#include <gtest/gtest.h>

#include "app/GameController.h"
#include "app/GameData.h"
#include "app/GameSetting.h"
#include "core/AudioController.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "ui/UITestKit.h"
#include "ui/UI_Wait.h"

using engine::SceneManager;

namespace {

class GameRealtimeManagerTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Launch();
  }
  // From the first scene to the lobby; the data folder stays between launches.
  void Launch() {
    engine::ResetEngine();
    engine::RunBeforeSceneLoadHooks();
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    StepUntil([] { return SceneManager::GetActiveScene().name == "Lobby"; }, 5);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Lobby");
    manager = GameRealtimeManager::instance();
    ASSERT_NE(manager, nullptr);
  }
  GameSetting& Settings() { return *GameController::Instance()->dataContains->gameSetting; }
  static float Volume() { return AudioController::instance()->allVolume; }
  GameRealtimeManager* manager = nullptr;
};

TEST_F(GameRealtimeManagerTest, APauseInTheLobbyMutesAndSavesAndTheResumeUnmutes) {
  EXPECT_EQ(manager->gameObject()->sceneHandle(), engine::World::kDontDestroyOnLoadHandle);
  Settings().camera = GameSetting::Camera::Wide;
  GameData::instance->notifyRewardDatas["coin"] = 250;  // written only by the game data's save
  engine::Screen::set_sleepTimeout(30);
  int saves = engine::PlayerPrefs::saveCount();
  engine::Application::SetPaused(true);
  EXPECT_TRUE(manager->applicationPause);
  EXPECT_EQ(Volume(), 0);
  EXPECT_EQ(engine::PlayerPrefs::saveCount(), saves + 1);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
  engine::Application::SetPaused(false);
  EXPECT_EQ(Volume(), 1) << "the pause factor comes back whole, whatever the stored music volume";
  EXPECT_EQ(engine::PlayerPrefs::saveCount(), saves + 1) << "a resume saves nothing";

  // The paused game is killed: what the pause saved is there at the next launch.
  engine::PlayerPrefs::Close();
  Launch();
  EXPECT_EQ(Settings().camera, GameSetting::Camera::Wide);
  EXPECT_EQ(GameData::instance->notifyRewardDatas["coin"], 250) << "the game data is saved with the settings";
}

TEST_F(GameRealtimeManagerTest, APauseInARaceLeavesTheVolumeToTheRaceButSaves) {
  engine::Scene race = engine::World::Get().CreateScene("InGame - Hillside");
  engine::World::Get().SetActiveScene(race.handle);
  AudioController::instance()->allVolume = 0.4f;
  int saves = engine::PlayerPrefs::saveCount();
  engine::Application::SetPaused(true);
  EXPECT_FLOAT_EQ(Volume(), 0.4f);
  EXPECT_EQ(engine::PlayerPrefs::saveCount(), saves + 1);
  engine::Application::SetPaused(false);
  EXPECT_FLOAT_EQ(Volume(), 0.4f);
}

TEST_F(GameRealtimeManagerTest, TwoPauseReportsInARowSaveOnce) {
  // Each report comes with a change, so that any save would have something to write.
  int saves = engine::PlayerPrefs::saveCount();
  Settings().camera = GameSetting::Camera::Wide;
  manager->OnApplicationPause(true);
  Settings().camera = GameSetting::Camera::CloseUp;
  manager->OnApplicationPause(true);
  EXPECT_EQ(engine::PlayerPrefs::saveCount(), saves + 1);
  manager->OnApplicationPause(false);
  manager->OnApplicationPause(false);
  manager->OnApplicationPause(true);
  EXPECT_EQ(engine::PlayerPrefs::saveCount(), saves + 2);
}

TEST_F(GameRealtimeManagerTest, QuittingTwiceShowsOneBusyScreenQuitsOnceAndSaves) {
  Settings().camera = GameSetting::Camera::CloseUp;
  manager->ApplicationQuit();
  manager->ApplicationQuit();
  Step();
  EXPECT_EQ(engine::FindObjectsOfType<UI_Wait>().size(), 1u);
  EXPECT_TRUE(engine::Application::quitRequested());
  int saves = engine::PlayerPrefs::saveCount();
  engine::Engine::Shutdown();
  EXPECT_EQ(engine::PlayerPrefs::saveCount(), saves + 1) << "the quit saved in one flush; nothing was left over";
  EXPECT_FALSE(GameRealtimeManager::instance()) << "no new singletons while quitting";
  Launch();
  EXPECT_EQ(Settings().camera, GameSetting::Camera::CloseUp);
}

}  // namespace
