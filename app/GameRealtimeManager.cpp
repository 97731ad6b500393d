/*
 * Turns the platform's pause and quit reports into sound and save work. Both paths end in SaveAll,
 * which reaches the settings through the application root and the game data through its own
 * instance.
 */
#include "app/GameRealtimeManager.h"

#include "app/GameController.h"
#include "app/GameData.h"
#include "app/GameSetting.h"
#include "app/PlayerPrefsTool.h"
#include "core/AudioController.h"
#include "engine/core/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "ui/UI_Wait.h"

REGISTER_COMPONENT(GameRealtimeManager);

namespace {
GameSetting* Settings() {
  GameController* root = GameController::Instance();
  return root && root->dataContains ? root->dataContains->gameSetting.get() : nullptr;
}
}  // namespace

GameRealtimeManager* GameRealtimeManager::instance() { return InstanceOf(_instance, nullptr, true); }

void GameRealtimeManager::Awake() { mainThread = std::this_thread::get_id(); }

void GameRealtimeManager::SaveAll() {
  // GameSetting::Save ends with a flush of its own; inside this callback it is held back, so both
  // objects go out together.
  PlayerPrefsTool::Save([] {
    if (GameSetting* setting = Settings()) setting->Save();
    if (GameData* data = GameData::instance.get()) data->Save();
    return true;
  });
}

void GameRealtimeManager::OnApplicationPause(bool paused) {
  engine::Screen::set_sleepTimeout(engine::Screen::NeverSleep);
  // Placed after the sleep timeout, so a repeated report still renews that but neither saves nor
  // touches the volume.
  if (paused == applicationPause) return;
  applicationPause = paused;
  if (engine::SceneManager::GetActiveScene().name.find("InGame") == std::string::npos)
    if (AudioController* sound = AudioController::instance()) sound->allVolume = paused ? 0.0f : 1.0f;
  if (paused) SaveAll();
}

void GameRealtimeManager::OnApplicationQuit() {
  SingletonComponent::OnApplicationQuit();
  SaveAll();
}

void GameRealtimeManager::ApplicationQuit() {
  if (applicationQuit) return;
  applicationQuit = true;
  UI_Wait::Show(nullptr, 0);
  engine::Application::Quit();
}
