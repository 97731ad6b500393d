/*
 * Looks up the placed component on demand and, from Start on, keeps its object across scene loads.
 */
#include "core/ComponentInstance.h"

#include "core/SceneObjectTool.h"
#include "engine/scene/Content.h"
#include "engine/scene/Resources.h"

REGISTER_COMPONENT(ComponentInstance);

ComponentInstance* ComponentInstance::Instance() {
  if (!_instance) _instance = engine::FindObjectOfType<ComponentInstance>();
  return _instance.get();
}

void ComponentInstance::Start() { SceneObjectTool::DontDestroyOnLoad(gameObject()); }
