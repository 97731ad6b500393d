// Base of engine-object singletons that the base finds or creates on first use
// (from a template when the type has one) and optionally keeps across scenes.
// Deriving classes keep their own static instance (see InstanceOf).
#pragma once
#include <string>
#include <typeinfo>

#include "core/SceneObjectTool.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/core/TypeRegistry.h"

template <class T>
class SingletonComponent : public engine::Component {
 public:
  // Set once the application is quitting; from then on no instance is made.
  static inline bool _instanceOff = false;

  virtual void OnInstance() {}
  void Alive() {}

  static T* NewInstance(bool dontDestroyOnLoad) { return NewInstance(std::string(), dontDestroyOnLoad); }

  static T* NewInstance(const std::string& assetPath, bool dontDestroyOnLoad) {
    InstallReset();
    // The application-wide flag covers types whose instance never existed, so
    // a first touch during shutdown makes nothing either.
    if (_instanceOff || engine::Application::isQuitting()) return nullptr;
    const std::string name = TypeName();
    T* component = nullptr;
    engine::GameObject* go = engine::GameObject::Find(name);
    if (go) component = go->GetComponent<T>();
    if (!component) {
      if (!assetPath.empty()) {
        go = SceneObjectTool::InstantiateResources(assetPath, false);
        if (!go) {
          engine::Debug::LogError(name + ": its template \"" + assetPath + "\" loads nothing; no instance made");
          return nullptr;
        }
        component = go->GetComponent<T>();
        if (!component) {
          engine::Debug::LogError(name + ": its template \"" + assetPath + "\" has no " + name + " component");
          engine::DestroyImmediate(go);
          return nullptr;
        }
      } else {
        go = new engine::GameObject(name);
        component = go->template AddComponent<T>();
      }
    }
    if (dontDestroyOnLoad) SceneObjectTool::DontDestroyOnLoad(component->gameObject());
    component->OnInstance();
    return component;
  }

  // The deriving class's static `instance` property: makes the instance when
  // the field is empty or its object was destroyed.
  static T* InstanceOf(engine::Ref<T>& field, const char* assetPath, bool dontDestroyOnLoad) {
    if (!field) field = NewInstance(assetPath ? assetPath : "", dontDestroyOnLoad);
    return field.get();
  }

  void OnApplicationQuit() override { _instanceOff = true; }

  static std::string TypeName() {
    const engine::TypeInfo* info = engine::TypeRegistry::Find(typeid(T));
    return info ? info->name : typeid(T).name();
  }

 private:
  static void InstallReset() {
    static const bool installed = [] {
      engine::AddResetHook([] { _instanceOff = false; });
      return true;
    }();
    (void)installed;
  }
};
