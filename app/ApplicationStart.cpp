/*
 * Hooks the start-up work into the engine. A static initialiser adds the before-scene-load
 * callback, which applies the frame rate, then sets up the message router and its unload listener,
 * then starts the services. Message handlers last until the next scene unload.
 */
#include "app/ApplicationStart.h"

#include <memory>

#include "app/GameSetting.h"
#include "engine/core/Engine.h"
#include "engine/core/MessageRouter.h"
#include "engine/scene/SceneManager.h"
#include "services/GameServices.h"
#include "services/RemoteConfigController.h"
#include "services/UseProfile.h"

namespace {
// The constant exists for its initialiser's side effect: the hooks are added during static
// initialisation, so nothing has to call this class by name.
const bool registered = [] {
  engine::AddBeforeSceneLoadHook(&ApplicationStart::OnStartBeforeSceneLoad);
  engine::AddResetHook([] { engine::ServiceLocator::Get().Clear(); });
  return true;
}();
}  // namespace

void ApplicationStart::OnStartBeforeSceneLoad() {
  GameSetting::ApplyFrameRate();
  RegisterSceneEvent();
  RegisterServices();
}

void ApplicationStart::RegisterServices() {
  // Only the key reload depends on the install state; the service below starts either way.
  if (!UseProfile::IsFirstTimeInstall()) RemoteConfigController::ReloadFirebaseKeys();
  RegisterService<GameServices>();
}

void ApplicationStart::RegisterSceneEvent() {
  auto& locator = engine::ServiceLocator::Get();
  locator.RegisterSingleton<engine::MessageRouter>(std::make_shared<engine::MessageRouter>(), true);
  engine::SceneManager::sceneUnloaded.Add([](engine::Scene) {
    auto& l = engine::ServiceLocator::Get();
    // Handlers are cleared before the locator is reset, and a locator without a router is passed
    // over.
    if (auto* router = l.Resolve<engine::MessageRouter>()) router->ClearAllHandlers();
    l.Reset();
  });
  engine::SceneManager::sceneLoaded.Add([](engine::Scene, engine::LoadSceneMode) {});
}
