#include "app/ApplicationStart.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/MessageRouter.h"
#include "engine/scene/SceneManager.h"

namespace {
const bool registered = [] {
  engine::AddBeforeSceneLoadHook(&ApplicationStart::OnStartBeforeSceneLoad);
  engine::AddResetHook([] { engine::ServiceLocator::Get().Clear(); });
  return true;
}();
}  // namespace

void ApplicationStart::OnStartBeforeSceneLoad() { RegisterSceneEvent(); }

void ApplicationStart::RegisterSceneEvent() {
  auto& locator = engine::ServiceLocator::Get();
  locator.RegisterSingleton<engine::MessageRouter>(std::make_shared<engine::MessageRouter>(), true);
  engine::SceneManager::sceneUnloaded.Add([](engine::Scene) {
    auto& l = engine::ServiceLocator::Get();
    if (auto* router = l.Resolve<engine::MessageRouter>()) router->ClearAllHandlers();
    l.Reset();
  });
  engine::SceneManager::sceneLoaded.Add([](engine::Scene, engine::LoadSceneMode) {});
}
