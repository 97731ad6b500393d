#include "race/LoadingRace.h"

#include "core/SceneObjectTool.h"
#include "engine/core/Engine.h"
#include "engine/scene/Content.h"

REGISTER_COMPONENT(LoadingRace);

namespace {
const bool resetInstalled = [] {
  engine::AddResetHook([] { LoadingRace::instance = nullptr; });
  return true;
}();
}  // namespace

void LoadingRace::Awake() {
  instance = this;
  SceneObjectTool::DontDestroyOnLoad(gameObject());
}

void LoadingRace::LoadRace(const std::string& sceneName) {
  _operation.reset();
  StartCoroutine(LoadRoutine(sceneName));
}

engine::Routine LoadingRace::LoadRoutine(std::string sceneName) {
  while (!isStartLoad) co_await engine::NextFrame();
  _operation = engine::SceneManager::LoadSceneAsync(sceneName);
}
