#include "services/AdBreakBox.h"

#include "core/SceneObjectTool.h"
#include "engine/core/Debug.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "services/PathPrefabs.h"

REGISTER_COMPONENT(AdBreakBox);

AdBreakBox* AdBreakBox::Setup() {
  if (!instance) {
    instance = SceneObjectTool::InstantiateResources<AdBreakBox>(PathPrefabs::AD_BREAK_BOX);
    if (!instance) {
      engine::Debug::LogError(std::string("The ad-break box is missing: ") + PathPrefabs::AD_BREAK_BOX);
      return nullptr;
    }
  }
  instance->gameObject()->SetActive(true);
  return instance.get();
}

void AdBreakBox::ShowAdBreak(Action action) {
  if (AdBreakBox* box = Setup()) box->Show([action = std::move(action)] {
      if (action) action();
    });
}
