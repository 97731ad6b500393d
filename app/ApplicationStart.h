// The start-up entry that runs once per launch before the first scene loads:
// it registers the message router in the service locator, resets the bus on
// every scene unload, and starts the publisher services.
#pragma once
#include <string>

#include "core/SceneObjectTool.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

class ApplicationStart {
 public:
  static void OnStartBeforeSceneLoad();
  // Registers the router as a kept singleton; on every scene unload clears all
  // its handlers and makes the locator forget every other service.
  static void RegisterSceneEvent();
  // Refills the known remote-configuration keys unless this is the first run
  // after install, then starts the publisher services.
  static void RegisterServices();

  // The one instance of a plain-object service, started.
  template <class T>
  static T* RegisterService() {
    T* service = T::Instance();
    service->Init();
    return service;
  }
  // A new kept object named after the type (unnamed for an unregistered one), carrying a new T.
  template <class T>
  static T* RegisterComponentService() {
    const engine::TypeInfo* info = engine::TypeRegistry::Find(typeid(T));
    auto* go = new engine::GameObject(info ? info->name : std::string());
    SceneObjectTool::DontDestroyOnLoad(go);
    return go->AddComponent<T>();
  }
  // The T of a new clone of the template at path; null when there is none.
  template <class T>
  static T* RegisterTemplateService(const std::string& path) {
    engine::GameObject* go = SceneObjectTool::InstantiateResources(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
};
