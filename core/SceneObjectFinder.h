// A snapshot index of the loaded scenes' objects by hierarchy path
// ("Root/Body/Wheel"), refreshed by Update.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/core/Ref.h"

// Objects made, renamed or moved after Update are not reflected until it runs again. A path need
// not be unique, so Find may hide later duplicates.
class SceneObjectFinder {
 public:
  struct Info {
    engine::Ref<engine::GameObject> sceneObject;
    std::string path;
  };

  SceneObjectFinder& Update();
  engine::GameObject* Find(const std::string& path) const;
  // Looks only at the first object with this path; null also when that object lacks a T.
  template <class T>
  T* Find(const std::string& path) const {
    engine::GameObject* go = Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <class T>
  static std::vector<T*> FindAll() {
    // A fresh index for each call: it walks the whole scene, so it is costly to call every frame.
    SceneObjectFinder finder;
    finder.Update();
    std::vector<T*> out;
    for (auto& info : finder._infors)
      if (info.sceneObject) info.sceneObject->GetComponents(out);
    return out;
  }
  void Remove(const std::string& path);
  static std::string GetPath(const engine::GameObject* obj);
  static std::string GetPath(const engine::Transform* transform);
  const std::vector<Info>& infos() const { return _infors; }

 private:
  void Add(engine::Transform* t, const std::string& parentPath);
  // In depth-first order, which decides the match Find returns for duplicates.
  std::vector<Info> _infors;
};
