/*
 * Clones objects and templates, then restores the source's name unless engine naming is wanted.
 * The path overload loads a template and hands it to Instantiate.
 */
#include "core/SceneObjectTool.h"

#include "engine/core/Debug.h"

engine::GameObject* SceneObjectTool::Instantiate(const engine::Object* obj, bool cloneNaming) {
  if (!obj) return nullptr;
  std::string sourceName = obj->name();
  // For a component, the name to keep is that of the object carrying it.
  if (auto* c = dynamic_cast<const engine::Component*>(obj)) sourceName = c->gameObject()->name();
  engine::GameObject* go = engine::Instantiate(obj);
  if (go && !cloneNaming) go->set_name(sourceName);
  return go;
}

engine::GameObject* SceneObjectTool::InstantiateResources(const std::string& path, bool cloneNaming) {
  auto* prefab = engine::Resources::Load<engine::Prefab>(path);
  if (!prefab) return nullptr;
  return Instantiate(prefab, cloneNaming);
}
