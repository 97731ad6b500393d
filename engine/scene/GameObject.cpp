/*
 * Creates scene objects, keeps their effective active flag in step with their own flag and their
 * parent's, and finds active objects by name, path or tag. A new object makes its Transform first
 * and then hands itself to the World, which is also told of attached components and of changes to
 * the effective flag. The lookups walk the World's object list in order, so the first match wins.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(const std::string& name) {
  set_name(name);
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  transform_->gameObject_ = this;
  components_.push_back(std::move(t));
  World::Get().Adopt(this);
}

GameObject::~GameObject() = default;

void GameObject::Attach(Component* c, bool runHooks) {
  c->gameObject_ = this;
  // Takes ownership: c must come from new and have no other owner.
  components_.emplace_back(c);
  World::Get().RegisterComponent(c);
  if (runHooks && activeInHierarchy_) World::Get().ActivateComponent(c);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed()) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
  Transform* p = transform_->parent();
  // An object set active under an inactive parent still counts as inactive; a root depends on its
  // own flag alone.
  bool now = activeSelf_ && (p == nullptr || p->gameObject()->activeInHierarchy_);
  if (now == activeInHierarchy_) {
    return;
  }
  activeInHierarchy_ = now;
  if (now)
    World::Get().OnHierarchyActivated(this);
  else
    World::Get().OnHierarchyDeactivated(this);
}

GameObject* GameObject::Find(const std::string& name) {
  for (GameObject* go : World::Get().objects())
    if (go->activeInHierarchy_ && !go->destroyed() && go->name() == name) return go;
  return nullptr;
}

GameObject* GameObject::FindPath(const std::string& path) {
  std::vector<std::string> names;
  // Empty parts are kept: "a//b" gives "a", "", "b", and an empty path gives one empty name, so
  // names[0] exists.
  for (size_t at = 0;;) {
    size_t slash = path.find('/', at);
    names.push_back(path.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  // With "Main" as the active scene, "Main/Car" starts at Car, while a lone "Main" is looked up as
  // an object.
  size_t first = names.size() > 1 && names[0] == World::Get().activeScene().name ? 1 : 0;
  GameObject* go = Find(names[first]);
  for (size_t i = first + 1; go && i < names.size(); ++i) {
    // Breadth first, so the nearest of several same-named descendants wins.
    std::vector<Transform*> level(go->transform()->children().begin(), go->transform()->children().end());
    go = nullptr;
    while (!go && !level.empty()) {
      std::vector<Transform*> next;
      for (Transform* t : level) {
        GameObject* c = t->gameObject();
        // Skipping here also leaves out the whole subtree, since its children never reach the next
        // level.
        if (!c->activeInHierarchy_ || c->destroyed()) continue;
        if (c->name() == names[i]) {
          go = c;
          break;
        }
        next.insert(next.end(), t->children().begin(), t->children().end());
      }
      level.swap(next);
    }
  }
  return go;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (GameObject* go : World::Get().objects())
    if (go->activeInHierarchy_ && !go->destroyed() && go->tag_ == tag) return go;
  return nullptr;
}

}  // namespace engine
