/*
 * Builds a flat list of scene objects with their slash-separated paths, then searches it. Update
 * collects the roots and Add walks down from each, parents before children. Results reflect the
 * last Update, whereas GetPath reads the live hierarchy and needs no index.
 */
#include "core/SceneObjectFinder.h"

#include <algorithm>

#include "engine/core/World.h"

SceneObjectFinder& SceneObjectFinder::Update() {
  _infors.clear();
  std::vector<engine::GameObject*> roots;
  // An inactive root is skipped with its whole tree, but Add does not test activity, so inactive
  // descendants of an active root are listed.
  for (engine::GameObject* go : engine::World::Get().objects())
    if (!go->destroyed() && !go->transform()->parent() && go->activeInHierarchy()) roots.push_back(go);
  // Creation order stands in for the scenes' hierarchy order of roots.
  std::sort(roots.begin(), roots.end(),
            [](auto* a, auto* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  for (engine::GameObject* r : roots) Add(r->transform(), "");
  return *this;
}

void SceneObjectFinder::Add(engine::Transform* t, const std::string& parentPath) {
  std::string path = parentPath.empty() ? t->gameObject()->name() : parentPath + "/" + t->gameObject()->name();
  _infors.push_back({t->gameObject(), path});
  for (engine::Transform* c : t->children()) Add(c, path);
}

// Siblings may share a path; the first one listed wins.
engine::GameObject* SceneObjectFinder::Find(const std::string& path) const {
  for (auto& info : _infors)
    if (info.path == path) return info.sceneObject.get();
  return nullptr;
}

// Drops each entry with this exact path, duplicates included, while entries of its children stay.
void SceneObjectFinder::Remove(const std::string& path) {
  _infors.erase(std::remove_if(_infors.begin(), _infors.end(), [&](const Info& i) { return i.path == path; }),
                _infors.end());
}

std::string SceneObjectFinder::GetPath(const engine::GameObject* obj) {
  return obj ? GetPath(obj->transform()) : std::string();
}

std::string SceneObjectFinder::GetPath(const engine::Transform* transform) {
  if (!transform) return {};
  std::string path = transform->gameObject()->name();
  // Climbs to the root, putting each parent's name in front.
  for (const engine::Transform* p = transform->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
  return path;
}
