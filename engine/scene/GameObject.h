// A scene object: name, active flag, layer, tag, a Transform and components.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class GameObject : public Object {
 public:
  explicit GameObject(const std::string& name = "GameObject");
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int layer() const { return layer_; }
  void set_layer(int l) { layer_ = l; }
  const std::string& tag() const { return tag_; }
  void set_tag(const std::string& t) { tag_ = t; }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  // Handle of the scene this object belongs to.
  int sceneHandle() const { return sceneHandle_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto* c = new T(std::forward<Args>(args)...);
    Ref<T> alive(c);
    Attach(c);
    return alive.get();  // null when its Awake destroyed it
  }
  // Adds a component made elsewhere (the component registry) and runs its hooks.
  void Attach(Component* c, bool runHooks = true);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_->children())
      child->gameObject()->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The active object with this name in any loaded scene, or null.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  // The active object at a path of names split by "/": the first an active
  // object anywhere (the active scene's name may come before it), each next
  // the nearest active descendant of that name. Null when one is missing.
  static GameObject* FindPath(const std::string& path);

 private:
  friend class World;
  friend class Transform;
  void UpdateActiveInHierarchy();
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int layer_ = 0;
  std::string tag_ = "Untagged";
  int sceneHandle_ = 0;
  int worldIndex_ = -1;
  bool inWorld_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine
