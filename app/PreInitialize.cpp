#include "app/PreInitialize.h"

#include "app/GameController.h"
#include "engine/scene/Content.h"
#include "engine/core/Debug.h"
#include "engine/scene/SceneManager.h"

REGISTER_COMPONENT(PreInitialize);

void PreInitialize::Init() { StartCoroutine(Boot()); }

engine::Routine PreInitialize::Boot() {
  co_await engine::NextFrame();
  GameData::instance = gameData.get();
  auto op = engine::SceneManager::LoadSceneAsync(NEXT_LOAD_LEVEL_NAME);
  if (!op) co_return;
  while (!op->isDone) {
    if (GameController* root = GameController::Instance()) root->progessLoading = op->progress;
    co_await engine::NextFrame();
  }
  if (GameController* root = GameController::Instance()) root->progessLoading = 1.0f;
}
