// The resource store: templates, data objects and texts under content/, loaded
// by the path the game uses ("Prefab/UI/UI_Lobby"), and cloning of objects.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Content.h"
#include "engine/scene/DataObject.h"
#include "engine/scene/GameObject.h"
#include "engine/core/World.h"

namespace engine {

class ResourceRequest;

class Resources {
 public:
  // The loaded asset, or null with a log line naming the path when it is
  // missing or broken. Each path is read once and kept for the run.
  static Object* Load(const std::string& path);
  template <class T>
  static T* Load(const std::string& path) {
    Object* o = Load(path);
    return o ? dynamic_cast<T*>(o) : nullptr;
  }
  static std::string contentRoot();
  static void SetContentRoot(const std::string& dir);
  // Full path of a file under the content folder.
  static std::string ContentPath(const std::string& relative);
  // Forgets every loaded asset (tests start from the authored state).
  static void UnloadAll();
  // The template's objects, built once, inactive and never woken, kept across
  // scene loads: a component on a template reads like a record (the catalogue
  // reads prices and ratings off item templates), and a reference to a
  // component type that names the template as an asset reaches it there.
  // Cloning the root (or one of its components) builds from the template.
  static GameObject* TemplateRoot(const Prefab* prefab);
  // Reads a JSON file; null with a log line (path, line, column) when broken.
  static bool ReadJsonFile(const std::string& file, Json& out, bool logMissing = true);
  // The asset at a path from the text of its JSON file, read elsewhere (the
  // loader of LoadAsync reads files off the main thread).
  static Object* LoadFromJsonText(const std::string& path, const std::string& text);
  static bool IsLoaded(const std::string& path);
  // Forgets the asset at a path and destroys the template objects built from
  // it; false when none was loaded there.
  static bool Unload(const std::string& path);
  // Starts loading in the background; the callback runs on the main thread in
  // a later frame with the asset (null when missing or broken).
  static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path,
                                                    std::function<void(Object*)> onLoaded = nullptr);

 private:
  static Object* Keep(const std::string& path, std::unique_ptr<Object> asset);
};

// Clones a template or a live object. The clone is named "<name>(Clone)".
GameObject* Instantiate(const Object* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const Object* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
  if constexpr (std::is_base_of_v<Component, T>) {
    if (!original) return nullptr;
    GameObject* go = Instantiate(static_cast<const Object*>(original->gameObject()), parent);
    return go ? go->template GetComponent<T>() : nullptr;
  } else {
    return Instantiate(static_cast<const Object*>(original), parent);
  }
}

// Builds objects from JSON object nodes. With `wake` the new trees get their
// Awake and OnEnable once all of them exist and their references are set.
GameObject* BuildObject(const Json& node, Transform* parent, LoadContext& ctx);
void Destroy(Object* obj, float delay = 0);
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(Object* obj);

// The searches leave out the builds of templates (Resources::TemplateRoot).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (GameObject* go : World::Get().objects())
    if (!go->destroyed() && go->sceneHandle() != World::kTemplateHandle && (includeInactive || go->activeInHierarchy()))
      if (T* t = go->GetComponent<T>(); t && (includeInactive || t->enabled())) return t;
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (GameObject* go : World::Get().objects())
    if (!go->destroyed() && go->sceneHandle() != World::kTemplateHandle && (includeInactive || go->activeInHierarchy())) {
      std::vector<T*> mine;
      go->GetComponents(mine);
      for (T* t : mine)
        if (includeInactive || t->enabled()) out.push_back(t);
    }
  return out;
}

}  // namespace engine
