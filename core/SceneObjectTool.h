// Making, finding and removing scene objects with the game's naming rule: a
// clone keeps exactly its source's name unless the caller asks for the
// engine's clone naming.
#pragma once
#include <string>

#include "engine/scene/Resources.h"

class SceneObjectTool {
 public:
  static void Destroy(engine::Object* obj) { engine::Destroy(obj); }
  static void DestroyImmediate(engine::Object* obj) { engine::DestroyImmediate(obj); }
  static void DontDestroyOnLoad(engine::Object* obj) { engine::DontDestroyOnLoad(obj); }
  static engine::GameObject* Instantiate(const engine::Object* obj, bool cloneNaming = false);
  // Null when no template is found at the path.
  static engine::GameObject* InstantiateResources(const std::string& path, bool cloneNaming = false);
  static engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name); }
  template <class T>
  static T* Find(const std::string& name) {
    engine::GameObject* go = Find(name);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* Instantiate(const engine::Object* obj, bool cloneNaming = false) {
    engine::GameObject* go = Instantiate(obj, cloneNaming);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* InstantiateResources(const std::string& path, bool cloneNaming = false) {
    engine::GameObject* go = InstantiateResources(path, cloneNaming);
    return go ? go->GetComponent<T>() : nullptr;
  }
};

class ComponentTool {
 public:
  template <class T>
  static T* AddComponent(engine::Component* component) {
    return component && component->gameObject() ? component->gameObject()->AddComponent<T>() : nullptr;
  }
};
