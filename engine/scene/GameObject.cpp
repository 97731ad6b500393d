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

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (GameObject* go : World::Get().objects())
    if (go->activeInHierarchy_ && !go->destroyed() && go->tag_ == tag) return go;
  return nullptr;
}

}  // namespace engine
