/*
 * Gives each object an id and a shared life token, and maps ids to live objects for
 * FindByInstanceID.
 */
#include "engine/core/Object.h"

#include <unordered_map>

namespace engine {
namespace {
std::unordered_map<int, Object*>& Registry() {
  static std::unordered_map<int, Object*> registry;
  return registry;
}
int g_nextId = 1;
}  // namespace

Object::Object() : instanceId_(g_nextId++), token_(std::make_shared<LifeToken>()) {
  token_->object = this;
  Registry()[instanceId_] = this;
}

Object::~Object() {
  token_->object = nullptr;
  Registry().erase(instanceId_);
}

// Refs read null from here on, while FindByInstanceID still returns the object until its
// destructor runs.
void Object::MarkDestroyed() {
  destroyed_ = true;
  token_->object = nullptr;
}

Object* Object::FindByInstanceID(int id) {
  auto it = Registry().find(id);
  return it == Registry().end() ? nullptr : it->second;
}

}  // namespace engine
